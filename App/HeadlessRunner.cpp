#include "App/HeadlessRunner.h"
#include "App/GameSetup.h"
#include "App/InputScriptFeeder.h"
#include "App/RunFailure.h"
#include "App/StatsOutput.h"
#include "Engine/Core/Runtime.h"

namespace App {

int RunHeadless(const AppOptions& options) {
    Engine::Runtime runtime;
    runtime.MakeCurrent();
    runtime.log.AddSink(Engine::Log::TerminalSink(options.colours));
    runtime.SetClock(std::make_unique<Engine::FixedClock>(options.dt));
    if (options.stats) StatsOutput::Attach(runtime);
    try {
        if (!options.inputFile.empty())
            InputScriptFeeder::AddTo(runtime, options.inputFile);
        SetUpGame(runtime, options);
        runtime.LoadSceneNow(0);
        for (long i = 0; i < options.frames; ++i) runtime.Frame();
    } catch (...) {
        return ReportRunFailure(std::current_exception());
    }
    return 0;
}

} // namespace App
