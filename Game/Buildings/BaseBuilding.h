#pragma once
#include "Engine/Core/Component.h"

namespace Game {

// Base of every building kind; the kind is the class.
class BaseBuilding : public Engine::Behaviour {
    SKY_COMPONENT(BaseBuilding, Engine::Behaviour)
public:
    // Set by the placing code right after Instantiate, before Start reads it.
    bool isPlayer = false;
    Engine::Ref<Engine::SceneObject> destroyedBuilding; // the wreck template

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("isPlayer", isPlayer);
        v("destroyedBuilding", destroyedBuilding);
    }
};

} // namespace Game
