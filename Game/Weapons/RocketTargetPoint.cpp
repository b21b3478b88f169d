/*
 * Registers the aim point marker as a component; it adds no behaviour.
 */
#include "Game/Weapons/RocketTargetPoint.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Game/Weapons/WeaponAimTrack.h"

namespace Game {
SKY_REGISTER_COMPONENT(RocketTargetPoint);
}
