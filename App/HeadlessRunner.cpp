#include "App/HeadlessRunner.h"
#include "App/GameSetup.h"
#include "App/InputScriptFeeder.h"
#include "App/MatchTools.h"
#include "App/RunFailure.h"
#include "App/StatsOutput.h"
#include "Bot/MatchReporter.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Random/Random.h"
#include <cstdio>

namespace App {

namespace {
// Each match gets the bot's match-length cap of its own, so a stalled one stops the run at once,
// named, instead of after every other match's share of frames.
int PlayMatches(Engine::Runtime& runtime, const Bot::MatchReporter& reporter, long matches) {
    for (long match = 1; match <= matches; ++match) {
        // Frames of the game: those spent in the background (an input script's) do not count.
        const int64_t from = runtime.time.frameCount;
        long frames = 0;
        for (; frames < Bot::MatchReporter::framesPerMatch && long(reporter.Finished().size()) < match;
             frames = long(runtime.time.frameCount - from))
            runtime.Frame();
        if (long(reporter.Finished().size()) < match) {
            std::fprintf(stderr, "skysalvo: match %ld of seed %llu did not end within %ld frames\n", match,
                         static_cast<unsigned long long>(Engine::Random::MasterSeed()), frames);
            return 1;
        }
    }
    return 0;
}
} // namespace

int RunHeadless(const AppOptions& options) {
    Engine::Runtime runtime;
    runtime.MakeCurrent();
    runtime.SetUnwatched(true);
    runtime.log.AddSink(Engine::Log::TerminalSink(options.colours));
    runtime.SetClock(std::make_unique<Engine::FixedClock>(options.dt));
    if (options.stats) StatsOutput::Attach(runtime);
    try {
        if (!options.inputFile.empty()) {
            auto& feeder = InputScriptFeeder::AddTo(runtime, options.inputFile);
            runtime.SetClock(feeder.ReplayClock(std::make_unique<Engine::FixedClock>(options.dt)));
        }
        SetUpGame(runtime, options);
        auto& reporter = AddMatchTools(runtime, options);
        runtime.LoadSceneNow(0);
        // Frames of the game: those spent in the background do not count.
        auto played = [&] { return long(runtime.time.frameCount); };
        if (options.bot.empty()) {
            while (played() < options.frames) runtime.Frame();
            return FinishRecording(runtime, 0);
        }
        if (options.frames < 0) return FinishRecording(runtime, PlayMatches(runtime, reporter, options.matches));
        while (played() < options.frames && long(reporter.Finished().size()) < options.matches) runtime.Frame();
        if (long decided = long(reporter.Finished().size()); decided < options.matches) {
            std::fprintf(stderr, "skysalvo: the bot decided %ld of %ld matches within %ld frames\n", decided,
                         options.matches, options.frames);
            return FinishRecording(runtime, 1);
        }
    } catch (...) {
        return ReportRunFailure(std::current_exception());
    }
    return FinishRecording(runtime, 0);
}

} // namespace App
