#pragma once
#include "Engine/Core/Component.h"
#include "Game/Enemy/EnemySearcher.h"
#include <glm/vec3.hpp>

namespace Game {

// An aim marker for launchers that fire on events: it moves to the opponent's next target.
class EnemyAim : public Engine::Behaviour {
    SKY_COMPONENT(EnemyAim, Engine::Behaviour)
public:
    Engine::Ref<EnemySearcher> enemySearcher;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("enemySearcher", enemySearcher);
    }

    void SetTarget();
    void Aim();

    void Awake() override;

private:
    Engine::Transform* _target = nullptr;
    glm::vec3 _targetPosition{0};
};

} // namespace Game
