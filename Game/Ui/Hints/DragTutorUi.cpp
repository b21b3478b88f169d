/*
 * Switches its own scene object off when a building of the player is placed; the opponent's
 * buildings leave it showing. The handler captures this, so OnDestroy disconnects it.
 */
#include "Game/Ui/Hints/DragTutorUi.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Game/Buildings/BaseBuilding.h"
#include "Game/GameEvents/EventRepository.h"

namespace Game {

SKY_REGISTER_COMPONENT(DragTutorUi);

void DragTutorUi::Awake() {
    _buildingBuilt = EventRepository::BuildingBuilt().Add([this](BaseBuilding* b) { OnBuildingBuilt(b); });
}

void DragTutorUi::OnDestroy() { _buildingBuilt.Disconnect(); }

void DragTutorUi::OnBuildingBuilt(BaseBuilding* building) {
    if (building && building->isPlayer) GetSceneObject().SetActive(false);
}

} // namespace Game
