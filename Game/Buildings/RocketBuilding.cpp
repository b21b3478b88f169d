#include "Game/Buildings/RocketBuilding.h"
#include "Engine/Core/ComponentRegistry.h"

namespace Game {

SKY_REGISTER_COMPONENT(RocketBuilding);

void RocketBuilding::ApplyShootReady(bool state) {
    isShootReady = state;
    if (rocket) rocket->SetActive(state);
}

} // namespace Game
