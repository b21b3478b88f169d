#pragma once
#include "Engine/Core/Component.h"

namespace Game {

// Marks the target of the event-driven launchers.
class WeaponTargetOwner : public Engine::Behaviour {
    SKY_COMPONENT(WeaponTargetOwner, Engine::Behaviour)
public:
    bool isPlayer = false;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("isPlayer", isPlayer);
    }

    bool IsPlayer() const { return isPlayer; }
};

} // namespace Game
