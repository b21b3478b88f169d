#pragma once
#include "Engine/Core/FieldTraits.h"
#include <cstdint>
#include <vector>

namespace Game {

// The game phase. Values are fixed: panels and scenes name them.
enum class GameProcessStateEnum : int32_t {
    None = 0,
    TapToPlay = 1,
    Init = 2,
    BattleReady = 3,
    Battle = 4,
    Build = 5,
    Win = 6,
    Lose = 7,
    WaitOpponent = 8,
    Vs = 9,
};

// The member name, as the log shows it ("WaitOpponent").
const char* ToString(GameProcessStateEnum state);

} // namespace Game

template <>
struct Engine::EnumNames<Game::GameProcessStateEnum> {
    static inline const std::vector<const char*> names{"None",  "TapToPlay", "Init", "BattleReady",  "Battle",
                                                       "Build", "Win",       "Lose", "WaitOpponent", "Vs"};
};
