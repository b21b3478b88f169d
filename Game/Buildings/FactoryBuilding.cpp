/*
 * Registers FactoryBuilding, the type BaseResources counts to credit gears.
 */
#include "Game/Buildings/FactoryBuilding.h"
#include "Engine/Core/ComponentRegistry.h"

namespace Game {
SKY_REGISTER_COMPONENT(FactoryBuilding);
}
