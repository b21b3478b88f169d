/*
 * Adds the systems a run's options ask for and handles the recording's target and result.
 * WithBotDefaults has to be applied first, because it may set keepNothing, which both
 * CheckRecordTarget and AddMatchTools read. In AddMatchTools the order of the AddSystem calls
 * matters: the bot comes before the recorder and the journal, which take down the input of the
 * systems ahead of them.
 */
#include "App/MatchTools.h"
#include "App/GameSetup.h"
#include "App/InputRecorder.h"
#include "App/MatchJournal.h"
#include "Bot/BotLevel.h"
#include "Bot/BotPlayer.h"
#include "Bot/MatchReporter.h"
#include "Engine/Core/Quote.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Persistence/AtomicFile.h"
#include "Engine/Persistence/DataDirectory.h"
#include "Engine/Random/Random.h"
#include "Engine/Random/RandomGenerator.h"
#include "Engine/Services/LocalServices.h"
#include <filesystem>
#include <fmt/format.h>

namespace App {

namespace fs = std::filesystem;

namespace {
// The bot's own stream: drawn from the master seed, never from the game's shared one, so the
// game's draws are the same whether a bot or a recording of it plays.
constexpr uint64_t botSalt = 0xb07b07b07ull;

bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    // For two existing files the system compares the files themselves, so links to one file count
    // as the same. Otherwise the cleaned-up paths are compared, so "a/../run.txt" equals "run.txt"
    // before either exists.
    if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
    return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

} // namespace

void CheckRecordTarget(const AppOptions& options) {
    if (options.record.empty()) return;
    const fs::path record(options.record);
    auto refuse = [&](const std::string& what) {
        throw GameSetupError(fmt::format("--record {} would overwrite {}; record into another file",
                                         Engine::Quote::Short(options.record), what));
    };
    if (!options.inputFile.empty() && SameFile(record, options.inputFile)) refuse("the --input script it replays");
    // Such a run leaves the stored files alone, so there are none to protect.
    if (options.keepNothing) return;
    if (auto data = Engine::DataDirectory::Resolve(options.dataDir))
        for (const char* name : {Engine::LocalServices::preferencesFile, Engine::LocalServices::analyticsFile})
            for (const fs::path& kept : {*data / name, Engine::AtomicFile::BackupPath(*data / name)})
                if (SameFile(record, kept)) refuse(fmt::format("the game's own {}", kept.string()));
}

Bot::MatchReporter& AddMatchTools(Engine::Runtime& runtime, const AppOptions& options) {
    auto& reporter = runtime.AddSystem(std::make_unique<Bot::MatchReporter>());
    if (!options.bot.empty())
        if (auto level = Bot::ParseBotLevel(options.bot)) {
            // Depends on the master seed and a constant only, so the same seed starts the bot from
            // the same value. If ParseBotLevel gives no level, no bot is added.
            uint64_t state = Engine::Random::MasterSeed() ^ botSalt;
            runtime.AddSystem(std::make_unique<Bot::BotPlayer>(runtime, *level, Engine::SplitMix64(state)));
        }
    if (!options.record.empty())
        runtime.AddSystem(std::make_unique<InputRecorder>(runtime, options.record, Engine::Random::MasterSeed()));
    // Last of the systems that see input: it keeps what they all queued.
    std::optional<fs::path> data;
    // With keepNothing the path stays empty; the journal is still added but does nothing.
    if (!options.keepNothing) data = Engine::DataDirectory::Resolve(options.dataDir);
    runtime.AddSystem(std::make_unique<MatchJournal>(runtime, data, options.screenshot.empty()));
    return reporter;
}

int FinishRecording(Engine::Runtime& runtime, int code) {
    auto* recorder = runtime.GetSystem<InputRecorder>();
    // Finish stands before the test of `code`, so the recording is ended even after a failed run.
    // A code of 3 stays 3; only 0 can turn into 1.
    return recorder && !recorder->Finish() && code == 0 ? 1 : code;
}

AppOptions WithBotDefaults(AppOptions options) {
    if ((!options.bot.empty() || !options.overrides.empty()) && options.dataDir.empty()) options.keepNothing = true;
    return options;
}

} // namespace App
