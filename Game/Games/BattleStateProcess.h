/*
 * Declares the component that watches both sides' rocket counts and holds the one delayed end they
 * can start.
 */
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Game/Characters/BaseResources.h"
#include "Game/GameEvents/GameProcessStateEnum.h"

namespace Game {

class GameProcess;

// The other way a round ends: `delay` seconds after both sides' rocket counts have fallen to 0.
class BattleStateProcess : public Engine::Behaviour {
    SKY_COMPONENT(BattleStateProcess, Engine::Behaviour)
public:
    // In seconds; the counts are not checked again when it runs out.
    float delay = 1;
    // Both sides must be set, or CheckBattleState returns early and no round ends this way.
    Engine::Ref<BaseResources> playerResources;
    Engine::Ref<BaseResources> enemyResources;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("delay", delay);
        v("playerResources", playerResources);
        v("enemyResources", enemyResources);
    }

    void RocketsResourcesChanged(int newValue);
    void CheckBattleState();
    Engine::Routine ChangeStateWithDelay();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnGameProcessStateChanged(GameProcessStateEnum state);

    Engine::Ref<GameProcess> _gameProcess;
    // The end now waiting, or empty; a new one replaces it.
    Engine::RoutineHandle _ending{};
    // Kept for OnDestroy, since the listeners capture this object.
    Engine::Connection _enemyRockets, _playerRockets, _stateChanged;
};

} // namespace Game
