/*
 * Keeps a launcher's readiness flag and its visible rocket in step, and answers questions about
 * one side's launchers. Both queries scan the scene on each call, so no list has to be maintained.
 */
#include "Game/Buildings/RocketBuilding.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"

namespace Game {

SKY_REGISTER_COMPONENT(RocketBuilding);

void RocketBuilding::ApplyShootReady(bool state) {
    isShootReady = state;
    if (rocket) rocket->SetActive(state);
}

RocketBuilding* RocketBuilding::FrontMostReady(bool isPlayer) {
    RocketBuilding* best = nullptr;
    for (RocketBuilding* l : Engine::FindObjectsOfType<RocketBuilding>()) {
        if (l->isPlayer != isPlayer || !l->IsShootReady()) continue;
        // Strictly greater: of launchers at z 3, 5 and 5, the first one at 5 is kept.
        if (!best || l->GetTransform().Position().z > best->GetTransform().Position().z) best = l;
    }
    return best;
}

bool RocketBuilding::Any(bool isPlayer, bool readyOnly) {
    for (RocketBuilding* l : Engine::FindObjectsOfType<RocketBuilding>())
        if (l->isPlayer == isPlayer && (!readyOnly || l->IsShootReady())) return true;
    return false;
}

} // namespace Game
