/*
 * Maps a level's exact, case-sensitive name to its enum value; unknown or empty text yields
 * nullopt.
 */
#include "Bot/BotLevel.h"

namespace Bot {

std::optional<BotLevel> ParseBotLevel(std::string_view name) {
    if (name == "passive") return BotLevel::Passive;
    if (name == "random") return BotLevel::Random;
    if (name == "smart") return BotLevel::Smart;
    if (name == "monkey") return BotLevel::Monkey;
    return std::nullopt;
}

} // namespace Bot
