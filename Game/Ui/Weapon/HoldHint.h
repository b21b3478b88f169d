#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Game/GameEvents/EventRepository.h"

namespace Game {

// The reminder of how to fire: shown when a battle begins and after each of the player's shots
// while a launcher is still ready, for `duration` seconds or until the next press anywhere.
class HoldHint : public Engine::Behaviour {
    SKY_COMPONENT(HoldHint, Engine::Behaviour)
public:
    float duration = 4;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("duration", duration);
    }

    bool IsShown() const { return _hint.id != 0; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Routine HintProcess();
    void Show();
    void OnGameProcessStateChanged(GameProcessStateEnum state);
    void OnRocketStarted(bool isPlayer);

    Engine::RoutineHandle _hint;
    Engine::Connection _rocketStarted, _stateChanged;
};

} // namespace Game
