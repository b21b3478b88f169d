#pragma once
#include "Engine/Core/Component.h"

namespace Game {

// Keeps its object's forward axis on a target, world up kept up.
class WeaponLook : public Engine::Behaviour {
    SKY_COMPONENT(WeaponLook, Engine::Behaviour)
public:
    Engine::Ref<Engine::SceneObject> target;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("target", target);
    }

    void Update() override;
};

} // namespace Game
