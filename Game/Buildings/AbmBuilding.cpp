#include "Game/Buildings/AbmBuilding.h"
#include "Engine/Core/ComponentRegistry.h"

namespace Game {
SKY_REGISTER_COMPONENT(AbmBuilding);
}
