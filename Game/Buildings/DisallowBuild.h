#pragma once
#include "Engine/Core/Component.h"

namespace Game {

// A no-build area: its collider blocks the player's previews, and the opponent's building points
// within `radius` are taken.
class DisallowBuild : public Engine::Behaviour {
    SKY_COMPONENT(DisallowBuild, Engine::Behaviour)
public:
    float radius = 0;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("radius", radius);
    }

    void OnEnable() override;
};

} // namespace Game
