/*
 * Registers HeadquartersBuilding, which adds only its own type to BaseBuilding.
 */
#include "Game/Buildings/HeadquartersBuilding.h"
#include "Engine/Core/ComponentRegistry.h"

namespace Game {
SKY_REGISTER_COMPONENT(HeadquartersBuilding);
}
