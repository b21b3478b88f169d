/*
 * Registers WeaponTimerUi with the engine and adds no behaviour of its own.
 */
#include "Game/Ui/Weapon/WeaponTimerUi.h"
#include "Game/Weapons/WeaponTimer.h"

namespace Game {
SKY_REGISTER_COMPONENT(WeaponTimerUi);
}
