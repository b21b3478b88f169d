/*
 * Creates a building from its template, gives it a side and announces it. The announcement comes
 * last, so listeners receive a building that is fully set up.
 */
#include "Game/Islands/IslandBuildings.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Game/Buildings/BaseBuilding.h"
#include "Game/Buildings/EnemyBuildingVisibleState.h"
#include "Game/GameEvents/EventRepository.h"
#include "Game/Settings/Vibration.h"

namespace Game {

SKY_REGISTER_COMPONENT(IslandBuildings);

BaseBuilding* IslandBuildings::ApplyBuilding(const Engine::SceneObject& buildingPrefab, bool isPlayer,
                                             glm::vec3 position) {
    Engine::SceneObject* object =
        Engine::Instantiate(buildingPrefab, position, glm::quat(1, 0, 0, 0), buildingsRoot.Get());
    auto* building = object->GetComponent<BaseBuilding>();
    if (!building) {
        Engine::Log::Error("<color=red>IslandBuildings: template {} has no building</color>", buildingPrefab.Name());
        return nullptr;
    }
    // Must be set before BuildingBuilt is raised: PlayerBuildingInventory reads it there to decide
    // whether the building counts.
    building->isPlayer = isPlayer;
    // The opponent's building is hidden before it is announced, if it carries the component for
    // that.
    if (isPlayer) Vibration::Vibrate(placeVibration);
    else if (auto* state = object->GetComponent<EnemyBuildingVisibleState>()) state->Hide();
    EventRepository::BuildingBuilt().Raise(building);
    return building;
}

} // namespace Game
