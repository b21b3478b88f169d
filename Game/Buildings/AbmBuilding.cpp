#include "Game/Buildings/AbmBuilding.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Game/Buildings/AbmMissile.h"
#include "Game/GameEvents/EventRepository.h"
#include "Game/Games/GameProcess.h"
#include "Game/Weapons/RocketFlight.h"
#include <glm/geometric.hpp>

namespace Game {

SKY_REGISTER_COMPONENT(AbmBuilding);

void AbmBuilding::Awake() {
    glm::vec3 p = GetTransform().Position();
    _position = {p.x, 0, p.z};
    _gameProcess = Engine::FindObjectOfType<GameProcess>();
    _stateChanged =
        EventRepository::GameProcessStateChanged().Add([this](GameProcessStateEnum s) { OnGameStateChanged(s); });
    _rocketStarted = EventRepository::RocketStarted().Add(
        [this](RocketFlight* r, Engine::Transform* t, bool player) { OnRocketStarted(r, t, player); });
}

void AbmBuilding::OnDestroy() {
    _stateChanged.Disconnect();
    _rocketStarted.Disconnect();
}

// Refilled, not added to: charges left from the last battle are lost.
void AbmBuilding::OnGameStateChanged(GameProcessStateEnum state) {
    if (state == GameProcessStateEnum::Battle) _currentCharge = rocketsPerRound;
}

// Decided once, from where the rocket will land; the first building to take it marks it, so the
// others leave it alone.
void AbmBuilding::OnRocketStarted(RocketFlight* rocketFlight, Engine::Transform* target, bool player) {
    if (!rocketFlight || !target || player == isPlayer || rocketFlight->isTarget || _currentCharge == 0) return;
    if (glm::distance(GetTransform().Position(), target->Position()) > radius) return;
    StartRoutine(ActivateRocketWithDelay(rocketFlight));
}

Engine::Routine AbmBuilding::ActivateRocketWithDelay(Engine::Ref<RocketFlight> rocketFlight) {
    rocketFlight->isTarget = true;
    --_currentCharge;
    co_await Engine::WaitForSeconds{launchDelay};
    // A building hit in this very frame is already gone for the rules.
    if (GetSceneObject().IsDestroyRequested()) co_return;
    ActivateRocket(rocketFlight.Get());
}

void AbmBuilding::ActivateRocket(RocketFlight* rocketFlight) {
    if (!abmMissilePrefab) {
        Engine::Log::Write("<color=red>AbmBuilding: abmMissilePrefab is not set</color>", Engine::Severity::Error);
        return;
    }
    Engine::SceneObject* object =
        Engine::Instantiate(*abmMissilePrefab, GetTransform().Position(), glm::quat(1, 0, 0, 0));
    auto* missile = object->GetComponent<AbmMissile>();
    if (!missile) {
        Engine::Log::Write("<color=red>AbmBuilding: abmMissilePrefab has no AbmMissile</color>",
                           Engine::Severity::Error);
        Engine::Destroy(object);
        return;
    }
    Engine::Log::Write("Abm: interceptor away");
    missile->StartRoutine(missile->ShootDownRocket(rocketFlight ? &rocketFlight->GetSceneObject() : nullptr));
}

// The proximity path, fed only by the event-driven launcher: it spends a charge, nothing more.
void AbmBuilding::Update() {
    if (!_gameProcess || _gameProcess->GameProcessState().CurrentGameProcessState() != GameProcessStateEnum::Battle)
        return;
    if (!_rocket || _currentCharge == 0) return;
    glm::vec3 r = _rocket->GetTransform().Position();
    glm::vec3 d = _position - glm::vec3(r.x, 0, r.z);
    if (glm::length(d) <= radius) {
        _rocket = nullptr;
        --_currentCharge;
    }
}

} // namespace Game
