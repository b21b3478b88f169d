/*
 * Ends a battle when both sides have run out of rockets. Each rocket count that reports 0 leads to
 * a check of both counts and the phase, and only then does a delayed routine start that applies
 * Build. The handle in _ending ties that routine to phase changes, which cancel it.
 */
#include "Game/Games/BattleStateProcess.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Game/Characters/BaseResources.h"
#include "Game/GameEvents/EventRepository.h"
#include "Game/Games/GameProcess.h"

namespace Game {

SKY_REGISTER_COMPONENT(BattleStateProcess);

void BattleStateProcess::Awake() {
    _gameProcess = Engine::FindObjectOfType<GameProcess>();
    _stateChanged = EventRepository::GameProcessStateChanged().Add(
        [this](GameProcessStateEnum state) { OnGameProcessStateChanged(state); });
}

void BattleStateProcess::Start() {
    auto listen = [this](int value) { RocketsResourcesChanged(value); };
    if (enemyResources) _enemyRockets = enemyResources->RocketsChanged.Add(listen);
    if (playerResources) _playerRockets = playerResources->RocketsChanged.Add(listen);
}

void BattleStateProcess::OnDestroy() {
    _enemyRockets.Disconnect();
    _playerRockets.Disconnect();
    _stateChanged.Disconnect();
}

// A delayed end belongs to the battle it was started in: whatever phase comes next cancels it.
// (The battle's own announcement may already have started one, through the rocket counts.)
void BattleStateProcess::OnGameProcessStateChanged(GameProcessStateEnum state) {
    if (state == GameProcessStateEnum::Battle) return;
    StopRoutine(_ending);
    _ending = {};
}

void BattleStateProcess::RocketsResourcesChanged(int newValue) {
    // Only a report of 0 can complete the condition, so other counts are ignored.
    if (newValue == 0) CheckBattleState();
}

void BattleStateProcess::CheckBattleState() {
    if (!playerResources || !enemyResources) return;
    if (playerResources->Rockets() != 0 || enemyResources->Rockets() != 0) return;
    if (!_gameProcess || _gameProcess->GameProcessState().CurrentGameProcessState() != GameProcessStateEnum::Battle)
        return;
    // A repeated report restarts the wait: with a delay of 1, zeros at 0 s and 0.4 s end the round
    // at 1.4 s.
    StopRoutine(_ending);
    _ending = StartRoutine(ChangeStateWithDelay());
}

Engine::Routine BattleStateProcess::ChangeStateWithDelay() {
    co_await Engine::WaitForSeconds{delay};
    // Cleared before Build is applied, so a phase announcement arriving during that call does not
    // stop the routine making it.
    _ending = {};
    // The phase is read again because the wait gave it time to change.
    if (_gameProcess && _gameProcess->GameProcessState().CurrentGameProcessState() == GameProcessStateEnum::Battle)
        _gameProcess->GameProcessState().ApplyGameProcessState(GameProcessStateEnum::Build);
}

} // namespace Game
