#pragma once
#include "Engine/Core/Component.h"

namespace Game {

// The player's sound switch, kept in the preference store under "sound" (on by default). Off
// silences the mixer at once, ambient loop included; on brings it back where it is.
class SoundSetting : public Engine::Behaviour {
    SKY_COMPONENT(SoundSetting, Engine::Behaviour)
public:
    static constexpr const char* key = "sound";

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
    }

    bool IsSound() const { return _isSound; }
    // Flips the switch and saves it at once.
    void SetSoundState();

    void Awake() override;

private:
    bool _isSound = true;
};

} // namespace Game
