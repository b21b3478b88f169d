/*
 * Fires a rocket whenever a reload is announced for this launcher's side and its resources hold at
 * least one. Start must have found the side and the target marker first; until then Shoot returns
 * early for want of a target. A successful launch is offered to the other side's AbmBuilding
 * objects, paid for, and then announced.
 */
#include "Game/Weapons/WeaponShooter.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Game/Buildings/AbmBuilding.h"
#include "Game/Characters/BaseResources.h"
#include "Game/Enemy/EnemyAim.h"
#include "Game/GameEvents/EventRepository.h"
#include "Game/Weapons/RocketFlight.h"
#include "Game/Weapons/WeaponTargetOwner.h"

namespace Game {

SKY_REGISTER_COMPONENT(WeaponShooter);

void WeaponShooter::Start() {
    if (auto* building = GetComponent<BaseBuilding>()) _isPlayer = building->isPlayer;
    // The player's marker is the target whichever side this launcher is on.
    int owners = 0;
    for (WeaponTargetOwner* owner : Engine::FindObjectsOfType<WeaponTargetOwner>())
        if (owner->IsPlayer() && owners++ == 0) _target = &owner->GetTransform();
    if (owners != 1)
        Engine::Log::Warning("<color=yellow>WeaponShooter: {} player target markers in the scene, {}</color>", owners,
                             owners == 0 ? "it will not fire" : "the first is used");
}

void WeaponShooter::OnEnable() {
    _weaponReloaded = EventRepository::OnWeaponReloaded().Add([this](bool side) { Shoot(side); });
}

void WeaponShooter::OnDisable() { _weaponReloaded.Disconnect(); }

void WeaponShooter::Shoot(bool isPlayer) {
    if (isPlayer != _isPlayer || !resources || resources->Rockets() < 1) return;
    if (!_target || !bulletPrefab || !barrel) return;
    // Aim runs before the target's position is read below, so a marker it moves counts for this
    // very shot.
    if (!_isPlayer && aim) aim->Aim();

    RocketFlight* rocket =
        RocketFlight::Launch(*bulletPrefab, barrel->GetTransform().Position(), _target->Position(), _isPlayer);
    if (!rocket) return;
    for (AbmBuilding* abm : Engine::FindObjectsOfType<AbmBuilding>())
        if (abm->isPlayer != _isPlayer) abm->ApplyRocket(&rocket->GetSceneObject());
    // Paid only once the rocket exists, so a failed launch costs nothing.
    resources->AddRockets(-1);
    EventRepository::RocketStarted().Raise(rocket, _target, _isPlayer);
}

} // namespace Game
