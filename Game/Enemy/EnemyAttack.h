#pragma once
#include "Engine/Core/Component.h"

namespace Game {

// Marks the opponent's attack object in the scene; it has no behaviour of its own.
class EnemyAttack : public Engine::Behaviour {
    SKY_COMPONENT(EnemyAttack, Engine::Behaviour)
};

} // namespace Game
