#pragma once
#include "Engine/Core/Component.h"

namespace Game {

// Burnt ground: a second patch created within `disallowRadius` of another removes itself.
class FireEarthBuildRange : public Engine::Behaviour {
    SKY_COMPONENT(FireEarthBuildRange, Engine::Behaviour)
public:
    float disallowRadius = 0.5f;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("disallowRadius", disallowRadius);
    }

    void Awake() override;
};

} // namespace Game
