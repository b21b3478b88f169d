/*
 * Switches the gear effect on at Start when the building on the same object is the player's.
 */
#include "Game/Vfxs/GearVfx.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Game/Buildings/BaseBuilding.h"

namespace Game {

SKY_REGISTER_COMPONENT(GearVfx);

void GearVfx::Start() {
    auto* building = GetComponent<BaseBuilding>();
    if (building && building->isPlayer && gearVfx) gearVfx->SetActive(true);
}

} // namespace Game
