#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Game/Games/GameProcessState.h"

namespace Game {

class BaseBuilding;
class PlayerBuildingInventory;

// The match controller: owns the phase, ends the opening placement, scores headquarters,
// decides the match and reloads the scene after a win.
class GameProcess : public Engine::Behaviour {
    SKY_COMPONENT(GameProcess, Engine::Behaviour)
public:
    static constexpr int decidingScore = 3;
    static constexpr float reloadDelay = 3.75f;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
    }

    Game::GameProcessState& GameProcessState() { return _gameProcessState; }
    int PlayerScore() const { return _playerScore; }
    bool GaveUp() const { return _gaveUp; }

    // Loads the match scene afresh.
    void ReloadLevel();
    // Applies the phase on the scene's controller, looked up at the moment of the request;
    // nothing happens without one.
    static void RequestPhase(GameProcessStateEnum state);
    // The player gives the match up: a loss like any other, from any phase of play.
    static void GiveUp();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InventoryBuildingCountChanged(int count);
    void InventoryRocketBuildingCountChanged(int count);
    void OnBuildDestroy(BaseBuilding* building, bool isPlayer);
    void OnGameStateChanged(GameProcessStateEnum state);
    void CheckBuildingState();

private:
    void OwedCountChanged(int count, bool& built, Engine::Connection& listening);

    Game::GameProcessState _gameProcessState;
    Engine::Ref<PlayerBuildingInventory> _playerBuildingInventory;
    int _enemyScore = 0;
    int _playerScore = 0;
    bool _isHeadquartersBuilt = false;
    bool _isRocketBuilt = false;
    bool _gaveUp = false;
    Engine::Connection _headquartersCount, _rocketCount, _buildingDestroyed, _stateChanged;
};

} // namespace Game
