/*
 * Listens for finished buildings and lowers the matching count for the player's own. Each drop is
 * announced with the number left, and once both counts are spent StartInventoryEmpty is raised and
 * the listening ends.
 */
#include "Game/Inventory/PlayerBuildingInventory.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Game/Buildings/HeadquartersBuilding.h"
#include "Game/Buildings/RocketBuilding.h"
#include "Game/GameEvents/EventRepository.h"

namespace Game {

SKY_REGISTER_COMPONENT(PlayerBuildingInventory);

void PlayerBuildingInventory::Awake() {
    _currentHeadquartersCount = initHeadquartersCount;
    _currentRocketCount = initRocketCount;
    _buildingBuilt = EventRepository::BuildingBuilt().Add([this](BaseBuilding* b) { OnBuildingBuilt(b); });
}

void PlayerBuildingInventory::OnDestroy() { _buildingBuilt.Disconnect(); }

void PlayerBuildingInventory::OnBuildingBuilt(BaseBuilding* building) {
    const bool mine = building && building->isPlayer;
    if (mine && building->IsA<HeadquartersBuilding>()) {
        // Leaves the whole method, so a surplus building neither takes the count below 0 nor
        // reaches the test for empty.
        if (_currentHeadquartersCount <= 0) return;
        CurrentHeadquartersCountChangedEvent.Raise(--_currentHeadquartersCount);
    } else if (mine && building->IsA<RocketBuilding>()) {
        if (_currentRocketCount <= 0) return;
        CurrentRocketCountChangedEvent.Raise(--_currentRocketCount);
    }
    // With 1 headquarters and 2 rockets owed, the third counted building gets here with both at 0.
    // If both start at 0, the first building announced by either side is enough.
    if (_currentHeadquartersCount <= 0 && _currentRocketCount <= 0) {
        EventRepository::StartInventoryEmpty().Raise();
        _buildingBuilt.Disconnect();
    }
}

void PlayerBuildingInventory::CheckFields(Engine::LoadContext& ctx) const {
    ctx.Require(initHeadquartersCount >= 0, "initHeadquartersCount", "expected 0 or more");
    ctx.Require(initRocketCount >= 0, "initRocketCount", "expected 0 or more");
}

} // namespace Game
