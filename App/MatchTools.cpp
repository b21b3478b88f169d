#include "App/MatchTools.h"
#include "App/InputRecorder.h"
#include "Bot/BotLevel.h"
#include "Bot/BotPlayer.h"
#include "Bot/MatchReporter.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Random/Random.h"
#include "Engine/Random/RandomGenerator.h"

namespace App {

namespace {
// The bot's own stream: drawn from the master seed, never from the game's shared one, so the
// game's draws are the same whether a bot or a recording of it plays.
constexpr uint64_t botSalt = 0xb07b07b07ull;
} // namespace

Bot::MatchReporter& AddMatchTools(Engine::Runtime& runtime, const AppOptions& options) {
    auto& reporter = runtime.AddSystem(std::make_unique<Bot::MatchReporter>());
    if (!options.bot.empty())
        if (auto level = Bot::ParseBotLevel(options.bot)) {
            uint64_t state = Engine::Random::MasterSeed() ^ botSalt;
            runtime.AddSystem(std::make_unique<Bot::BotPlayer>(runtime, *level, Engine::SplitMix64(state)));
        }
    if (!options.record.empty())
        runtime.AddSystem(std::make_unique<InputRecorder>(runtime, options.record, Engine::Random::MasterSeed()));
    return reporter;
}

AppOptions WithBotDefaults(AppOptions options) {
    if (!options.bot.empty() && options.dataDir.empty()) options.keepNothing = true;
    return options;
}

} // namespace App
