#pragma once
#include "Game/Buildings/BaseBuilding.h"

namespace Game {

// Three lost headquarters lose the match.
class HeadquartersBuilding : public BaseBuilding {
    SKY_COMPONENT(HeadquartersBuilding, BaseBuilding)
};

} // namespace Game
