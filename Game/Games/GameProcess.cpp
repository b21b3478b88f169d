/*
 * Moves the match from phase to phase through _gameProcessState. Start applies TapToPlay, the
 * inventory's two counts running out during Init lead to Battle, and destroyed headquarters add to
 * the scores that decide Win or Lose. Awake connects the listeners behind these steps, and a Win
 * that comes back as an event schedules the scene reload.
 */
#include "Game/Games/GameProcess.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Game/Buildings/HeadquartersBuilding.h"
#include "Game/GameEvents/EventRepository.h"
#include "Game/Inventory/PlayerBuildingInventory.h"

namespace Game {

SKY_REGISTER_COMPONENT(GameProcess);

void GameProcess::Awake() {
    _gameProcessState = {};
    _playerBuildingInventory = Engine::FindObjectOfType<PlayerBuildingInventory>();
    if (auto* inventory = _playerBuildingInventory.Get()) {
        _headquartersCount = inventory->CurrentHeadquartersCountChangedEvent.Add(
            [this](int count) { InventoryBuildingCountChanged(count); });
        _rocketCount = inventory->CurrentRocketCountChangedEvent.Add(
            [this](int count) { InventoryRocketBuildingCountChanged(count); });
    }
    _buildingDestroyed = EventRepository::BuildingDestroyed().Add(
        [this](BaseBuilding* building, bool isPlayer) { OnBuildDestroy(building, isPlayer); });
    _stateChanged = EventRepository::GameProcessStateChanged().Add(
        [this](GameProcessStateEnum state) { OnGameStateChanged(state); });
}

// Applied after Awake, so this object's own state listener is already connected.
void GameProcess::Start() { _gameProcessState.ApplyGameProcessState(GameProcessStateEnum::TapToPlay); }

// OwedCountChanged may have disconnected either count earlier, so these calls can be repeats.
void GameProcess::OnDestroy() {
    _buildingDestroyed.Disconnect();
    _stateChanged.Disconnect();
    _headquartersCount.Disconnect();
    _rocketCount.Disconnect();
}

void GameProcess::ReloadLevel() { Engine::Runtime::Current().LoadScene(0); }

// Without a GameProcess in the scene the request is dropped.
void GameProcess::RequestPhase(GameProcessStateEnum state) {
    if (auto* game = Engine::FindObjectOfType<GameProcess>()) game->_gameProcessState.ApplyGameProcessState(state);
}

void GameProcess::GiveUp() {
    auto* game = Engine::FindObjectOfType<GameProcess>();
    if (!game) return;
    const GameProcessStateEnum phase = game->_gameProcessState.CurrentGameProcessState();
    // Giving up counts only while a match is under way; in TapToPlay, Vs or after a Win, for
    // example, the call does nothing.
    if (phase != GameProcessStateEnum::Init && phase != GameProcessStateEnum::BattleReady &&
        phase != GameProcessStateEnum::Battle && phase != GameProcessStateEnum::Build)
        return;
    Engine::Log::Write("GameProcess: the player gives up");
    // Set before Lose is applied, so code running during that change already finds it true.
    game->_gaveUp = true;
    game->_gameProcessState.ApplyGameProcessState(GameProcessStateEnum::Lose);
}

void GameProcess::InventoryBuildingCountChanged(int count) {
    OwedCountChanged(count, _isHeadquartersBuilt, _headquartersCount);
}

void GameProcess::InventoryRocketBuildingCountChanged(int count) {
    OwedCountChanged(count, _isRocketBuilt, _rocketCount);
}

// A kind is done only when it reaches 0 during Init; then its count is no longer followed.
void GameProcess::OwedCountChanged(int count, bool& built, Engine::Connection& listening) {
    if (count <= 0 && _gameProcessState.CurrentGameProcessState() == GameProcessStateEnum::Init) {
        built = true;
        listening.Disconnect();
    }
    // Checked on each report: if headquarters reach 0 first, their flag waits, and the rocket
    // count going from 1 to 0 then starts Battle.
    CheckBuildingState();
}

void GameProcess::CheckBuildingState() {
    if (_isHeadquartersBuilt && _isRocketBuilt) _gameProcessState.ApplyGameProcessState(GameProcessStateEnum::Battle);
}

void GameProcess::OnBuildDestroy(BaseBuilding* building, bool) {
    if (!building || !building->IsA<HeadquartersBuilding>()) return;
    // The flag names the owner of the lost building, so the point goes to the other side.
    if (building->isPlayer) ++_enemyScore;
    else ++_playerScore;
    // Lose is tested first: while the enemy's score stands at decidingScore, destroying its
    // headquarters brings no Win.
    if (_enemyScore == decidingScore) _gameProcessState.ApplyGameProcessState(GameProcessStateEnum::Lose);
    else if (_playerScore == decidingScore) _gameProcessState.ApplyGameProcessState(GameProcessStateEnum::Win);
}

void GameProcess::OnGameStateChanged(GameProcessStateEnum state) {
    // Lose schedules no reload here.
    if (state == GameProcessStateEnum::Win) Invoke("ReloadLevel", reloadDelay, [this] { ReloadLevel(); });
}

} // namespace Game
