#include "Game/Ui/Settings/SwitchButtonUi.h"

namespace Game {

void SwitchButtonUi::Awake() {
    _button = GetComponent<Engine::Button>();
    if (HasSetting()) ApplyButtonState(IsOn());
    if (_button) _click = _button->onClick.Add([this] { SwitchSetting(); });
}

void SwitchButtonUi::OnDestroy() { _click.Disconnect(); }

void SwitchButtonUi::SwitchSetting() {
    if (!HasSetting()) return;
    Flip();
    ApplyButtonState(IsOn());
}

void SwitchButtonUi::ApplyButtonState(bool isOn) {
    if (bg) bg->color = isOn ? activeBgColor : disableBgColor;
    if (image) image->color = isOn ? activeImageColor : disableImageColor;
}

} // namespace Game
