#include "Game/Settings/SoundSetting.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Game/Settings/StoredSwitch.h"

namespace Game {

SKY_REGISTER_COMPONENT(SoundSetting);

void SoundSetting::Awake() {
    _isSound = StoredSwitch::Read(key);
    Engine::Audio::SetMuted(!_isSound);
}

void SoundSetting::SetSoundState() {
    _isSound = !_isSound;
    StoredSwitch::Write(key, _isSound);
    Engine::Audio::SetMuted(!_isSound);
}

} // namespace Game
