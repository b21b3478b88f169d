#include "Game/Enemy/EnemyShooter.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Game/Buildings/RocketBuilding.h"
#include "Game/Enemy/EnemySearcher.h"
#include "Game/GameEvents/EventRepository.h"
#include "Game/Weapons/RocketFlight.h"

namespace Game {

SKY_REGISTER_COMPONENT(EnemyShooter);

void EnemyShooter::Awake() {
    _enemySearcher = GetComponent<EnemySearcher>();
    _stateChanged = EventRepository::GameProcessStateChanged().Add(
        [this](GameProcessStateEnum s) { OnGameProcessStateChanged(s); });
}

void EnemyShooter::OnDestroy() { _stateChanged.Disconnect(); }

// Each battle has its own timeline: a routine still waiting when its battle ends never fires
// into the next one.
void EnemyShooter::OnGameProcessStateChanged(GameProcessStateEnum state) {
    StopRoutine(_shooting);
    _shooting = {};
    if (state == GameProcessStateEnum::Battle) _shooting = StartRoutine(StartShootProcess());
}

Engine::Routine EnemyShooter::StartShootProcess() {
    co_await Engine::WaitForSeconds{settleDelay};
    while (AnyReadyToShoot()) {
        co_await Engine::WaitForSeconds{RocketFlight::FlightSpeed + shotGap};
        GetTransform().SetPosition(GetTarget());
        RocketBuilding* launcher = GetRocketBuilding();
        if (!launcher) co_return;
        Shoot(*launcher, launcher->GetTransform().Position(), GetTransform().Position());
    }
}

RocketBuilding* EnemyShooter::GetRocketBuilding() const { return RocketBuilding::FrontMostReady(false); }

bool EnemyShooter::AnyReadyToShoot() const { return GetRocketBuilding() != nullptr; }

glm::vec3 EnemyShooter::GetTarget() {
    if (!_enemySearcher) return GetTransform().Position(); // a scene without a searcher fires where it stands
    EnemySearcher::TargetChoice choice = _enemySearcher->ChooseTarget();
    _aimedAt = choice.what;
    return choice.point;
}

void EnemyShooter::Shoot(RocketBuilding& rocketBuilding, glm::vec3 barrel, glm::vec3 target) {
    RocketFlight* rocket = InstantiateRocket(barrel, target);
    // A launcher whose rocket cannot be made is spent all the same, so the round can still end.
    rocketBuilding.ApplyShootReady(false);
    if (!rocket) return;
    Engine::Log::Format("EnemyShooter: fired at {} ({:.2f}, {:.2f})", _aimedAt, target.x, target.z);
    EventRepository::RocketStarted().Raise(rocket, &GetTransform(), false);
}

RocketFlight* EnemyShooter::InstantiateRocket(glm::vec3 barrel, glm::vec3 target) {
    if (!bulletPrefab) {
        Engine::Log::Write("<color=red>EnemyShooter: bulletPrefab is not set</color>", Engine::Severity::Error);
        return nullptr;
    }
    return RocketFlight::Launch(*bulletPrefab, barrel, target, false);
}

} // namespace Game
