/*
 * Readies launchers and detects a round's end by searching the scene afresh on each call, so no
 * count of launchers or rockets has to be kept in step.
 */
#include "Game/Games/BattleStateCheck.h"
#include "Engine/Core/Runtime.h"
#include "Game/Buildings/RocketBuilding.h"
#include "Game/Games/GameProcess.h"
#include "Game/Weapons/RocketFlight.h"
#include <algorithm>

namespace Game {

BattleStateCheck::BattleStateCheck() : _gameProcess(Engine::FindObjectOfType<GameProcess>()) {}

void BattleStateCheck::ReloadAllRockets() {
    for (RocketBuilding* launcher : Engine::FindObjectsOfType<RocketBuilding>()) launcher->ApplyShootReady(true);
}

void BattleStateCheck::CheckRoundState() {
    const auto launchers = Engine::FindObjectsOfType<RocketBuilding>();
    auto anyReady = [&](bool isPlayer) {
        return std::any_of(launchers.begin(), launchers.end(),
                           [&](const RocketBuilding* l) { return l->isPlayer == isPlayer && l->IsShootReady(); });
    };
    if (anyReady(true) || anyReady(false)) return;
    // A rocket still in flight keeps the round open although every launcher is spent, so another
    // check has to follow once it is gone.
    if (Engine::FindObjectOfType<RocketFlight>()) return;
    if (_gameProcess) _gameProcess->GameProcessState().ApplyGameProcessState(GameProcessStateEnum::Build);
}

} // namespace Game
