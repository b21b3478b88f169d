#pragma once
#include "Engine/Core/Component.h"

namespace Game {

// Removes a short-lived effect `delay` seconds after it first shows.
class DestroyWithDelay : public Engine::Behaviour {
    SKY_COMPONENT(DestroyWithDelay, Engine::Behaviour)
public:
    float delay = 2;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("delay", delay);
    }

    void Destroy();
    void Start() override;
};

} // namespace Game
