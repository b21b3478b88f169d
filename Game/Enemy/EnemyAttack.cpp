/*
 * Holds nothing but the registration of the component type.
 */
#include "Game/Enemy/EnemyAttack.h"

namespace Game {
SKY_REGISTER_COMPONENT(EnemyAttack);
}
