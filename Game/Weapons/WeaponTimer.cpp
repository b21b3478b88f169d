/*
 * Two event subscriptions, made in Awake and dropped in OnDestroy, keep the tracked rocket and its
 * flag in step: a start from the launcher's side sets both, and the finish of that same rocket
 * clears both.
 */
#include "Game/Weapons/WeaponTimer.h"
#include "Game/GameEvents/EventRepository.h"
#include "Game/Weapons/RocketFlight.h"
#include "Game/Weapons/WeaponShooter.h"

namespace Game {

SKY_REGISTER_COMPONENT(WeaponTimer);

void WeaponTimer::Awake() {
    _shooter = GetComponent<WeaponShooter>();
    _rocketStarted = EventRepository::RocketStarted().Add([this](RocketFlight* rocket, Engine::Transform*, bool side) {
        if (!_shooter || side != _shooter->IsPlayer()) return;
        _rocketFlight = rocket;
        _isRocket = true;
    });
    _rocketFinished = EventRepository::RocketFinished().Add([this](RocketFlight* rocket) {
        // A later start replaces the tracked rocket, so the finish of an earlier one must change
        // nothing.
        if (!_isRocket || rocket != _rocketFlight.Get()) return;
        _isRocket = false;
        _rocketFlight = nullptr;
    });
}

void WeaponTimer::OnDestroy() {
    _rocketStarted.Disconnect();
    _rocketFinished.Disconnect();
}

} // namespace Game
