#pragma once
#include "Engine/Core/Component.h"

namespace Game {

// A marker with no behaviour: scenes carry it on objects whose colliders are left for tidying.
class CleanupColliders : public Engine::Behaviour {
    SKY_COMPONENT(CleanupColliders, Engine::Behaviour)
public:
    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
    }
};

} // namespace Game
