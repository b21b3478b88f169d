#include "Game/Ui/Settings/SoundButtonUi.h"
#include "Engine/Core/ComponentRegistry.h"

namespace Game {

SKY_REGISTER_COMPONENT(SoundButtonUi);

void SoundButtonUi::Awake() {
    _button = GetComponent<Engine::Button>();
    if (soundSetting) ApplyButtonState(soundSetting->IsSound());
    if (_button) _click = _button->onClick.Add([this] { SwitchSetting(); });
}

void SoundButtonUi::OnDestroy() {
    _click.Disconnect();
}

void SoundButtonUi::SwitchSetting() {
    if (!soundSetting) return;
    soundSetting->SetSoundState();
    ApplyButtonState(soundSetting->IsSound());
}

void SoundButtonUi::ApplyButtonState(bool isSound) {
    if (bg) bg->color = isSound ? activeBgColor : disableBgColor;
    if (image) image->color = isSound ? activeImageColor : disableImageColor;
}

} // namespace Game
