#include "Game/Games/BattleStateProcess.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Game/Characters/BaseResources.h"
#include "Game/Games/GameProcess.h"

namespace Game {

SKY_REGISTER_COMPONENT(BattleStateProcess);

void BattleStateProcess::Awake() { _gameProcess = Engine::FindObjectOfType<GameProcess>(); }

void BattleStateProcess::Start() {
    auto listen = [this](int value) { RocketsResourcesChanged(value); };
    if (enemyResources) _enemyRockets = enemyResources->RocketsChanged.Add(listen);
    if (playerResources) _playerRockets = playerResources->RocketsChanged.Add(listen);
}

void BattleStateProcess::OnDestroy() {
    _enemyRockets.Disconnect();
    _playerRockets.Disconnect();
}

void BattleStateProcess::RocketsResourcesChanged(int newValue) {
    if (newValue == 0) CheckBattleState();
}

void BattleStateProcess::CheckBattleState() {
    if (!playerResources || !enemyResources) return;
    if (playerResources->Rockets() == 0 && enemyResources->Rockets() == 0) StartRoutine(ChangeStateWithDelay());
}

// Never cancelled; a late request is ignored once the phase is Build or the match is decided.
Engine::Routine BattleStateProcess::ChangeStateWithDelay() {
    co_await Engine::WaitForSeconds{delay};
    if (_gameProcess) _gameProcess->GameProcessState().ApplyGameProcessState(GameProcessStateEnum::Build);
}

} // namespace Game
