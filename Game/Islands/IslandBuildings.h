#pragma once
#include "Engine/Core/Component.h"
#include <glm/glm.hpp>

namespace Game {

class BaseBuilding;

// Where the player's new buildings enter the scene and are announced.
class IslandBuildings : public Engine::Behaviour {
    SKY_COMPONENT(IslandBuildings, Engine::Behaviour)
public:
    static constexpr int64_t placeVibration = 100; // milliseconds

    Engine::Ref<Engine::SceneObject> buildingsRoot;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("buildingsRoot", buildingsRoot);
    }

    // Places the template unchanged at `position`, sets its side, vibrates for the player and
    // raises BuildingBuilt before returning. Null when the template holds no building.
    BaseBuilding* ApplyBuilding(const Engine::SceneObject& buildingPrefab, bool isPlayer, glm::vec3 position);
};

} // namespace Game
