#pragma once
#include "Engine/Core/Component.h"

namespace Game {

// Turning gears on the player's gear factories, shown once the factory's side is known.
class GearVfx : public Engine::Behaviour {
    SKY_COMPONENT(GearVfx, Engine::Behaviour)
public:
    Engine::Ref<Engine::SceneObject> gearVfx;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("gearVfx", gearVfx);
    }

    void Start() override;
};

} // namespace Game
