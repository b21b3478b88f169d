#pragma once
#include "Engine/Core/Component.h"

namespace Game {

class RocketFlight;

// The interceptor: closes in on a rocket wherever it is now and destroys it in the air.
class AbmMissile : public Engine::Behaviour {
    SKY_COMPONENT(AbmMissile, Engine::Behaviour)
public:
    float radius = 0;                         // the distance at which it strikes
    Engine::Ref<Engine::SceneObject> bangVfx; // an inactive child, left behind when it strikes
    // A child drawing its path from the building; it stops and stays with the burst, so the way
    // the shot came is still seen where the rocket died.
    Engine::Ref<Engine::SceneObject> trail;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("radius", radius);
        v("bangVfx", bangVfx);
        v("trail", trail);
    }

    Engine::Routine ShootDownRocket(Engine::Ref<Engine::SceneObject> rocket);
    void SetTargetTransform(Engine::SceneObject* rocket) { StartRoutine(ShootDownRocket(rocket)); }

private:
    void Finish(RocketFlight* rocket);
};

} // namespace Game
