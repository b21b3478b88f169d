#include "Game/Buildings/BuildingVisibleState.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Game/Buildings/BaseBuilding.h"

namespace Game {

SKY_REGISTER_COMPONENT(BuildingVisibleState);

void BuildingVisibleState::Start() {
    auto* building = GetComponentInParent<BaseBuilding>();
    if (building && !building->isPlayer) Engine::Destroy(this);
}

} // namespace Game
