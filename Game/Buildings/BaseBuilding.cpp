#include "Game/Buildings/BaseBuilding.h"
#include "Engine/Core/ComponentRegistry.h"

namespace Game {
SKY_REGISTER_COMPONENT(BaseBuilding);
}
