#pragma once
#include "Engine/Core/Object.h"

namespace Game {

class GameProcess;

// Owned by the player's shooter: readies every launcher when a battle begins, and ends the round
// once nothing is left to fire and nothing is in the air.
class BattleStateCheck {
public:
    BattleStateCheck();

    // Every launcher of both sides, ready and showing its rocket.
    void ReloadAllRockets();
    // Applies Build when no launcher of either side is ready and no rocket exists.
    void CheckRoundState();

private:
    Engine::Ref<GameProcess> _gameProcess;
};

} // namespace Game
