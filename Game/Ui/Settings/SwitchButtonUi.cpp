#include "Game/Ui/Settings/SwitchButtonUi.h"
#include "Engine/Core/Runtime.h"

namespace Game {

void SwitchButtonUi::Awake() {
    _button = GetComponent<Engine::Button>();
    if (HasSetting()) ApplyButtonState(IsOn());
    if (_button) _click = _button->onClick.Add([this] { SwitchSetting(); });
}

void SwitchButtonUi::OnDestroy() { _click.Disconnect(); }

void SwitchButtonUi::SwitchSetting() {
    // A continued match played again keeps the settings as the player has them now.
    if (!HasSetting() || Engine::Runtime::Current().Replaying()) return;
    Flip();
    ApplyButtonState(IsOn());
}

void SwitchButtonUi::ApplyButtonState(bool isOn) {
    if (bg) bg->color = isOn ? activeBgColor : disableBgColor;
    if (image) image->color = isOn ? activeImageColor : disableImageColor;
}

} // namespace Game
