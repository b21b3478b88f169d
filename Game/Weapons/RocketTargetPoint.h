#pragma once
#include "Engine/Core/Component.h"
#include "Game/Weapons/WeaponAimTrack.h"

namespace Game {

// Marks the player's aim point; it has no behaviour of its own.
class RocketTargetPoint : public Engine::Behaviour {
    SKY_COMPONENT(RocketTargetPoint, Engine::Behaviour)
public:
    Engine::Ref<WeaponAimTrack> weaponAimTrack; // read by nothing

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("weaponAimTrack", weaponAimTrack);
    }
};

} // namespace Game
