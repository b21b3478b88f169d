#include "App/HeadlessRunner.h"
#include "App/GameSetup.h"
#include "App/InputScriptFeeder.h"
#include "App/MatchTools.h"
#include "App/RunFailure.h"
#include "App/StatsOutput.h"
#include "Bot/MatchReporter.h"
#include "Engine/Core/Runtime.h"
#include <cstdio>

namespace App {

namespace {} // namespace

int RunHeadless(const AppOptions& options) {
    Engine::Runtime runtime;
    runtime.MakeCurrent();
    runtime.log.AddSink(Engine::Log::TerminalSink(options.colours));
    runtime.SetClock(std::make_unique<Engine::FixedClock>(options.dt));
    if (options.stats) StatsOutput::Attach(runtime);
    try {
        if (!options.inputFile.empty()) InputScriptFeeder::AddTo(runtime, options.inputFile);
        SetUpGame(runtime, options);
        auto& reporter = AddMatchTools(runtime, options);
        runtime.LoadSceneNow(0);
        if (options.bot.empty()) {
            for (long i = 0; i < options.frames; ++i) runtime.Frame();
            return 0;
        }
        const long cap = options.frames >= 0 ? options.frames : options.matches * Bot::MatchReporter::framesPerMatch;
        for (long i = 0; i < cap && long(reporter.Finished().size()) < options.matches; ++i) runtime.Frame();
        if (long decided = long(reporter.Finished().size()); decided < options.matches) {
            std::fprintf(stderr, "skysalvo: the bot decided %ld of %ld matches within %ld frames\n", decided,
                         options.matches, cap);
            return 1;
        }
    } catch (...) {
        return ReportRunFailure(std::current_exception());
    }
    return 0;
}

} // namespace App
