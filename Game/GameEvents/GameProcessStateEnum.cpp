/*
 * Looks a phase's name up by its value; a negative one wraps to a huge index and gives "Unknown".
 */
#include "Game/GameEvents/GameProcessStateEnum.h"

namespace Game {

const char* ToString(GameProcessStateEnum state) {
    const auto& names = Engine::EnumNames<GameProcessStateEnum>::names;
    auto i = static_cast<size_t>(state);
    return i < names.size() ? names[i] : "Unknown";
}

} // namespace Game
