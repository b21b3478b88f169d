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

    static constexpr int destroyVibration = 700; // ms, for the opponent's buildings

    // Replaces the building with its wreck. The building's object goes at the end of the frame.
    void Destroy();
    // True from the moment its destruction is asked for, while searches still find it.
    bool IsDestroyed() const { return GetSceneObject().IsDestroyRequested(); }
};

} // namespace Game
