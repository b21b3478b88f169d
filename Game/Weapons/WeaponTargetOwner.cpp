/*
 * Registers the marker component, whose whole behaviour sits in its header.
 */
#include "Game/Weapons/WeaponTargetOwner.h"

namespace Game {
SKY_REGISTER_COMPONENT(WeaponTargetOwner);
}
