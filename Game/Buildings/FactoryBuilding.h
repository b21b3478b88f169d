#pragma once
#include "Game/Buildings/BaseBuilding.h"

namespace Game {

// Earns gears for its side at every build phase.
class FactoryBuilding : public BaseBuilding {
    SKY_COMPONENT(FactoryBuilding, BaseBuilding)
};

} // namespace Game
