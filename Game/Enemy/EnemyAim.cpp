#include "Game/Enemy/EnemyAim.h"
#include "Engine/Core/Transform.h"
#include "Game/Enemy/EnemySearcher.h"

namespace Game {

SKY_REGISTER_COMPONENT(EnemyAim);

void EnemyAim::Awake() { _target = &GetTransform(); }

// Without a searcher the marker stays where it was last sent.
void EnemyAim::SetTarget() {
    if (enemySearcher) _targetPosition = enemySearcher->ChooseTargetPoint();
}

void EnemyAim::Aim() {
    SetTarget();
    _target->SetPosition(_targetPosition);
}

} // namespace Game
