/*
 * Turns its object towards the target on each Update while a target is set.
 */
#include "Game/Weapons/WeaponLook.h"
#include "Engine/Core/ComponentRegistry.h"

namespace Game {

SKY_REGISTER_COMPONENT(WeaponLook);

void WeaponLook::Update() {
    if (target) GetTransform().LookAt(target->GetTransform().Position(), {0, 1, 0});
}

} // namespace Game
