#include "App/HeadlessRunner.h"
#include "App/GameSetup.h"
#include "App/InputScriptFeeder.h"
#include "App/StatsOutput.h"
#include "Engine/Core/Runtime.h"
#include <cstdio>
#include <exception>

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
    } catch (const Engine::InputScriptError& e) {
        std::fprintf(stderr, "skysalvo: %s\n", e.what());
        return 2;
    } catch (const GameSetupError& e) {
        std::fprintf(stderr, "skysalvo: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        // A fault of the program, not of its input: say so and fail without a core dump.
        std::fprintf(stderr, "skysalvo: internal error: %s\n", e.what());
        return 1;
    }
    return 0;
}

} // namespace App
