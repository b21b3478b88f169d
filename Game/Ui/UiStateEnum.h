#pragma once
#include "Engine/Core/FieldTraits.h"
#include "Game/GameEvents/GameProcessStateEnum.h"
#include <cstdint>
#include <vector>

namespace Game {

// Panel states: the phases' members and values.
enum class UiStateEnum : int32_t {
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

// A phase's number is its panel state's: UiState applies phases by value.
#define SKY_SAME_PHASE(name)                                                                                           \
    static_assert(int(UiStateEnum::name) == int(GameProcessStateEnum::name), "UiStateEnum::" #name " drifted")
SKY_SAME_PHASE(None);
SKY_SAME_PHASE(TapToPlay);
SKY_SAME_PHASE(Init);
SKY_SAME_PHASE(BattleReady);
SKY_SAME_PHASE(Battle);
SKY_SAME_PHASE(Build);
SKY_SAME_PHASE(Win);
SKY_SAME_PHASE(Lose);
SKY_SAME_PHASE(WaitOpponent);
SKY_SAME_PHASE(Vs);
#undef SKY_SAME_PHASE

} // namespace Game

template <>
struct Engine::EnumNames<Game::UiStateEnum> {
    static inline const std::vector<const char*>& names = EnumNames<Game::GameProcessStateEnum>::names;
};
