#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Bot {

// How the bot plays; see BotBrain and its kinds.
enum class BotLevel { Passive, Random, Smart, Monkey };

std::optional<BotLevel> ParseBotLevel(std::string_view name);

} // namespace Bot
