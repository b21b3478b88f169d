#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Game/GameEvents/GameProcessStateEnum.h"
#include <glm/vec3.hpp>

namespace Game {

class EnemySearcher;
class RocketBuilding;
class RocketFlight;

// The opponent's fire: in every battle phase each ready launcher fires once, one after another.
// The shooter's own object is the opponent's aim point; it stands on each target as it fires.
class EnemyShooter : public Engine::Behaviour {
    SKY_COMPONENT(EnemyShooter, Engine::Behaviour)
public:
    static constexpr float settleDelay = 0.1f; // lets every listener of the battle phase run first
    static constexpr float shotGap = 0.1f;     // added to the flight time between two shots

    Engine::Ref<Engine::SceneObject> bulletPrefab;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("bulletPrefab", bulletPrefab);
    }

    Engine::Routine StartShootProcess();
    bool AnyReadyToShoot() const;
    // The ready opponent launcher farthest forward in z, or null.
    RocketBuilding* GetRocketBuilding() const;
    glm::vec3 GetTarget();
    void Shoot(RocketBuilding& rocketBuilding, glm::vec3 barrel, glm::vec3 target);
    RocketFlight* InstantiateRocket(glm::vec3 barrel, glm::vec3 target);

    void Awake() override;
    void OnDestroy() override;
    void OnGameProcessStateChanged(GameProcessStateEnum state);

private:
    Engine::Ref<EnemySearcher> _enemySearcher;
    const char* _aimedAt = "its own position"; // what the last target was, for the log
    Engine::RoutineHandle _shooting{};
    Engine::Connection _stateChanged;
};

} // namespace Game
