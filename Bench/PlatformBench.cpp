// Frame cost of drawing at 720 x 1280 through SDL's offscreen driver (Mesa's software rasteriser
// on a machine without a GPU), split into our side and the driver's: a small match-like scene,
// and the real match scene in the opening placement, with the build buttons showing.
#include "App/AppOptions.h"
#include "App/GameSetup.h"
#include "App/InputScriptFeeder.h"
#include "Platform/RenderSystem.h"
#include "Platform/Window.h"
#include "Tests/PlatformTestScene.h"
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>

namespace {

// Runs the measured frames and reports the split and what each frame asked of the driver.
void MeasureFrames(benchmark::State& state, Engine::Runtime& runtime, Platform::RenderSystem& render,
                   const Platform::Window& window) {
    render.SetMeasureDriver(true);
    double submit = 0, submitCpu = 0, driver = 0;
    for (auto _ : state) {
        runtime.Frame();
        submit += render.LastTimings().submitSeconds;
        submitCpu += render.LastTimings().submitCpuSeconds;
        driver += render.LastTimings().driverSeconds;
    }
    double frames = double(state.iterations());
    state.counters["submit_ms"] = submit / frames * 1e3;
    state.counters["submit_cpu_ms"] = submitCpu / frames * 1e3;
    state.counters["driver_ms"] = driver / frames * 1e3;
    state.counters["draw_calls"] = double(render.Stats().drawCalls);
    state.counters["triangles"] = double(render.Stats().triangles);
    state.SetLabel(window.Description());
}

bool OpenVideo(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    state.SkipWithError(SDL_GetError());
    return false;
}

void PlatformDrawFrame(benchmark::State& state) {
    if (!OpenVideo(state)) return;
    {
        Platform::Window::Options options;
        options.samples = int(state.range(0));
        options.multisampleInSoftware = true; // the cost of multisampling is what is measured
        Platform::Window window(options);
        Engine::Runtime runtime;
        runtime.MakeCurrent();
        runtime.SetSceneList({{"Bench", [](Engine::Scene& s) { PlatformTestScene::Build(s); }}});
        runtime.LoadSceneNow(0);
        auto& render = runtime.AddSystem(std::make_unique<Platform::RenderSystem>(runtime, window));
        window.SetSwapInterval(0);
        runtime.Frame(); // first uploads
        MeasureFrames(state, runtime, render, window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(PlatformDrawFrame)->Arg(0)->Arg(4)->ArgName("msaa")->Unit(benchmark::kMillisecond)->UseRealTime();

// The real game from Assets/: start button tapped, waiting and versus screens over, the player
// owing the opening buildings (the nearest to the build phase a match reaches yet).
void PlatformDrawOpeningPlacement(benchmark::State& state) {
    if (!OpenVideo(state)) return;
    auto dataDir = std::filesystem::temp_directory_path() / "skysalvo-bench-opening";
    {
        Platform::Window::Options options;
        options.samples = int(state.range(0));
        options.multisampleInSoftware = true; // the cost of multisampling is what is measured
        Platform::Window window(options);
        Engine::Runtime runtime;
        runtime.MakeCurrent();
        runtime.SetClock(std::make_unique<Engine::FixedClock>(1.0 / 30.0));
        runtime.AddSystem(std::make_unique<App::InputScriptFeeder>(
            Engine::InputScript::Parse("10 down 360 240\n11 up 360 240\n", "tap"), runtime));
        bool placing = false;
        runtime.log.AddSink([&placing](const std::string& line) {
            placing = placing || line.find("GameProcess: Init") != std::string::npos;
        });
        App::AppOptions app;
        app.seed = 1;
        app.dataDir = dataDir.string();
        App::SetUpGame(runtime, app);
        auto& render = runtime.AddSystem(std::make_unique<Platform::RenderSystem>(runtime, window));
        window.SetSwapInterval(0);
        runtime.LoadSceneNow(0);
        for (int i = 0; i < 300; ++i) runtime.Frame();
        if (!placing) state.SkipWithError("the match did not reach the opening placement");
        else MeasureFrames(state, runtime, render, window);
    }
    std::filesystem::remove_all(dataDir);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(PlatformDrawOpeningPlacement)->Arg(0)->Arg(4)->ArgName("msaa")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
