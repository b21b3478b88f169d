#pragma once
#include "Game/Buildings/BaseBuilding.h"

namespace Game {

// The anti-missile building.
class AbmBuilding : public BaseBuilding {
    SKY_COMPONENT(AbmBuilding, BaseBuilding)
};

} // namespace Game
