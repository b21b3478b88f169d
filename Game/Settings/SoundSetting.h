#pragma once
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/Component.h"

namespace Game {

// The player's sound: a master switch kept under "sound" (on by default; off silences the mixer at
// once, ambient loop included, and on brings it back where it is) and the volumes of effects and
// of ambience under it, kept as percentages under "effectsVolume" and "ambienceVolume" (full by
// default). The switch keeps its old meaning, so a preference file from before the volumes
// plays as it did.
class SoundSetting : public Engine::Behaviour {
    SKY_COMPONENT(SoundSetting, Engine::Behaviour)
public:
    static constexpr const char* key = "sound";
    static constexpr const char* effectsKey = "effectsVolume";
    static constexpr const char* ambienceKey = "ambienceVolume";

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
    }

    bool IsSound() const { return _isSound; }
    // Flips the switch and saves it at once.
    void SetSoundState();

    // 0..1, in steps of a percent.
    float Volume(Engine::SoundBus bus) const { return float(_percent[size_t(bus)]) / 100.0f; }
    // Reaches the mixer at once; kept in the store only on `save` (a slider saves on release).
    void SetVolume(Engine::SoundBus bus, float volume, bool save);

    void Awake() override;

private:
    static const char* KeyOf(Engine::SoundBus bus);

    bool _isSound = true;
    std::array<int, Engine::soundBusCount> _percent{100, 100};
};

} // namespace Game
