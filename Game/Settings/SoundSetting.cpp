/*
 * Loads the switch and the bus volumes from the preferences, hands them to the mixer and writes
 * changes back. The switch works through mute and the volumes through the buses, so changing one
 * leaves the other's value alone.
 */
#include "Game/Settings/SoundSetting.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Persistence/PreferenceStore.h"
#include "Game/Settings/StoredSwitch.h"
#include <algorithm>
#include <cmath>

namespace Game {

SKY_REGISTER_COMPONENT(SoundSetting);

const char* SoundSetting::KeyOf(Engine::SoundBus bus) {
    return bus == Engine::SoundBus::Ambience ? ambienceKey : effectsKey;
}

void SoundSetting::Awake() {
    _isSound = StoredSwitch::Read(key);
    Engine::Audio::SetMuted(!_isSound);
    auto& prefs = Engine::PreferenceStore::Current();
    for (int b = 0; b < Engine::soundBusCount; ++b) {
        const auto bus = Engine::SoundBus(b);
        // A hand-edited value out of range is read as the nearest end, not as silence or a blast.
        _percent[size_t(b)] = std::clamp(prefs.GetInt(KeyOf(bus), 100), 0, 100);
        Engine::Audio::SetBusVolume(bus, Volume(bus));
    }
}

void SoundSetting::SetSoundState() {
    _isSound = !_isSound;
    StoredSwitch::Write(key, _isSound);
    Engine::Audio::SetMuted(!_isSound);
}

void SoundSetting::SetVolume(Engine::SoundBus bus, float volume, bool save) {
    // NaN and infinity count as full, since rounding them gives no usable number. 0.456 becomes 46
    // and is played as 0.46, so a saved volume sounds the same after a restart.
    const int percent = std::isfinite(volume) ? std::clamp(int(std::lround(volume * 100)), 0, 100) : 100;
    _percent[size_t(bus)] = percent;
    Engine::Audio::SetBusVolume(bus, Volume(bus));
    // Without save the new volume is heard, but the store keeps the old one.
    if (!save) return;
    auto& prefs = Engine::PreferenceStore::Current();
    prefs.SetInt(KeyOf(bus), percent);
    prefs.Save();
}

} // namespace Game
