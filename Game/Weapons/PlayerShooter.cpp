/*
 * Turns a pointer hold into a rocket launch while the game state is Battle. Update takes the
 * front-most ready launcher, adds up the hold time in `_d`, shows the aim and fires on a release
 * that comes late enough. State changes switch this on and off and clear the hold. While no
 * launcher is ready, Update asks BattleStateCheck about the round instead.
 */
#include "Game/Weapons/PlayerShooter.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Game/Buildings/RocketBuilding.h"
#include "Game/GameEvents/EventRepository.h"
#include "Game/Weapons/RocketFlight.h"
#include "Game/Weapons/WeaponAimTrack.h"
#include <algorithm>

namespace Game {

SKY_REGISTER_COMPONENT(PlayerShooter);

void PlayerShooter::Awake() {
    _battleStateCheck = std::make_unique<BattleStateCheck>();
    _stateChanged = EventRepository::GameProcessStateChanged().Add(
        [this](GameProcessStateEnum state) { OnGameProcessStateChanged(state); });
}

void PlayerShooter::OnDestroy() {
    _stateChanged.Disconnect();
    _battleStateCheck.reset();
}

void PlayerShooter::OnGameProcessStateChanged(GameProcessStateEnum state) {
    // No hold survives its battle: the tap that starts the next one must not release an old one.
    _d = 0;
    if (state != GameProcessStateEnum::Battle) {
        _isBattleProcessState = false;
        return;
    }
    _battleStateCheck->ReloadAllRockets();
    _isBattleProcessState = true;
    // Without a ready launcher Update returns before ShowTrail, so an aim still visible would not
    // be hidden there. A player with no launcher at all gets it hidden here.
    const auto launchers = Engine::FindObjectsOfType<RocketBuilding>();
    if (std::none_of(launchers.begin(), launchers.end(), [](const RocketBuilding* l) { return l->isPlayer; }))
        ShowAim(false);
}

RocketBuilding* PlayerShooter::GetRocketBuilding() const { return RocketBuilding::FrontMostReady(true); }

void PlayerShooter::Update() {
    if (!_isBattleProcessState) return;
    const Engine::Input& input = Engine::Runtime::Current().input;
    RocketBuilding* launcher = GetRocketBuilding();
    if (!launcher) {
        // Every release ends its hold, even one whose launchers are all gone by now.
        if (input.PointerUp()) _d = 0;
        _battleStateCheck->CheckRoundState();
        return;
    }
    if (input.PointerHeld()) _d += Engine::Runtime::Current().time.deltaTime;
    ShowTrail(*launcher);
    // The barrel is the launcher's position and the target is this object's own. Shoot must come
    // before the reset below, because it compares `_d` on the very frame of the release.
    Shoot(*launcher, launcher->GetTransform().Position(), GetTransform().Position());
    if (input.PointerUp()) _d = 0;
}

void PlayerShooter::ShowAim(bool shown) {
    if (weaponAim) weaponAim->GetSceneObject().SetActive(shown);
    if (view) view->SetActive(shown);
}

void PlayerShooter::ShowTrail(RocketBuilding& rocketBuilding) {
    const bool held = Engine::Runtime::Current().input.PointerHeld();
    ShowAim(held);
    if (held && weaponAim) weaponAim->DrawPath(rocketBuilding.GetTransform().Position());
}

void PlayerShooter::Shoot(RocketBuilding& rocketBuilding, glm::vec3 barrel, glm::vec3 target) {
    // The bound is strict: with a shootDelay of 0.3, a hold of 0.35 s fires, while one of 0.25 s
    // or of exactly shootDelay does not.
    if (!Engine::Runtime::Current().input.PointerUp() || !(_d > shootDelay)) return;
    RocketFlight* rocket = InstantiateRocket(barrel, target);
    // A launch that yields no rocket leaves the launcher ready and announces nothing.
    if (!rocket) return;
    rocketBuilding.ApplyShootReady(false);
    EventRepository::RocketStarted().Raise(rocket, &GetTransform(), true);
}

RocketFlight* PlayerShooter::InstantiateRocket(glm::vec3 barrel, glm::vec3 target) {
    if (!bulletPrefab) return nullptr;
    return RocketFlight::Launch(*bulletPrefab, barrel, target, true);
}

} // namespace Game
