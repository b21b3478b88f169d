#pragma once
#include "Engine/Core/Component.h"

namespace Game {

// The player's vibration switch, kept in the preference store under "vibration" (on by default).
class VibrationSetting : public Engine::Behaviour {
    SKY_COMPONENT(VibrationSetting, Engine::Behaviour)
public:
    static constexpr const char* key = "vibration";

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
    }

    bool IsVibration() const { return _isVibration; }
    // Flips the switch and saves it at once.
    void SetVibrationState();
    // What the store says, for when no setting is in the scene.
    static bool Stored();

    void Awake() override;

private:
    bool _isVibration = true;
};

} // namespace Game
