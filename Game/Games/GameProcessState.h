#pragma once
#include "Game/GameEvents/GameProcessStateEnum.h"

namespace Game {

// The phase of one match. Every change goes through ApplyGameProcessState.
class GameProcessState {
public:
    GameProcessStateEnum CurrentGameProcessState() const { return _current; }

    // Ignores the current phase and everything after Win or Lose; otherwise stores the phase,
    // announces it (listeners already see it) and logs it.
    void ApplyGameProcessState(GameProcessStateEnum state);

private:
    GameProcessStateEnum _current = GameProcessStateEnum::None;
};

} // namespace Game
