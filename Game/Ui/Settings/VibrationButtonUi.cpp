#include "Game/Ui/Settings/VibrationButtonUi.h"
#include "Engine/Core/ComponentRegistry.h"

namespace Game {

SKY_REGISTER_COMPONENT(VibrationButtonUi);

void VibrationButtonUi::Awake() {
    _button = GetComponent<Engine::Button>();
    if (vibrationSetting) ApplyButtonState(vibrationSetting->IsVibration());
    if (_button) _click = _button->onClick.Add([this] { SwitchSetting(); });
}

void VibrationButtonUi::OnDestroy() { _click.Disconnect(); }

void VibrationButtonUi::SwitchSetting() {
    if (!vibrationSetting) return;
    vibrationSetting->SetVibrationState();
    ApplyButtonState(vibrationSetting->IsVibration());
}

void VibrationButtonUi::ApplyButtonState(bool isVibration) {
    if (bg) bg->color = isVibration ? activeBgColor : disableBgColor;
    if (image) image->color = isVibration ? activeImageColor : disableImageColor;
}

} // namespace Game
