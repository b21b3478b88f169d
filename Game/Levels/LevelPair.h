#pragma once
#include "Engine/Core/FieldVisitor.h"
#include "Engine/Core/SceneObject.h"

namespace Game {

// One level: the two island templates.
struct LevelPair {
    Engine::Ref<Engine::SceneObject> playerIsland;
    Engine::Ref<Engine::SceneObject> enemyIsland;

    template <class V>
    void Fields(V& v) {
        v("playerIsland", playerIsland);
        v("enemyIsland", enemyIsland);
    }
};

} // namespace Game
