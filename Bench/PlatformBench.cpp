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
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Runs the measured frames and reports the split and what each frame asked of the driver.
void MeasureFrames(benchmark::State& state, Engine::Runtime& runtime, Platform::RenderSystem& render,
                   const Platform::Window& window) {
    render.SetMeasureDriver(true);
    render.SetDrawing(true);
    double submit = 0, submitCpu = 0, driver = 0;
    const double processStarted = ProcessCpuSeconds();
    for (auto _ : state) {
        runtime.Frame();
        submit += render.LastTimings().submitSeconds;
        submitCpu += render.LastTimings().submitCpuSeconds;
        driver += render.LastTimings().driverSeconds;
    }
    double frames = double(state.iterations());
    // Every thread of the process: the software rasteriser's workers as well as ours.
    state.counters["process_cpu_ms"] = (ProcessCpuSeconds() - processStarted) / frames * 1e3;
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

// The real game from Assets/, driven by an input script up to a given frame (drawn only from
// then on), then measured.
void DrawGameAt(benchmark::State& state, const std::string& script, int frames, const char* phase) {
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
        runtime.AddSystem(
            std::make_unique<App::InputScriptFeeder>(Engine::InputScript::Parse(script, "bench"), runtime));
        bool reached = false;
        runtime.log.AddSink(
            [&reached, phase](const std::string& line) { reached = reached || line.find(phase) != std::string::npos; });
        App::AppOptions app;
        app.seed = 1;
        app.dataDir = dataDir.string();
        App::SetUpGame(runtime, app);
        auto& render = runtime.AddSystem(std::make_unique<Platform::RenderSystem>(runtime, window));
        window.SetSwapInterval(0);
        runtime.LoadSceneNow(0);
        render.SetDrawing(false);
        for (int i = 0; i < frames; ++i) runtime.Frame();
        if (!reached) state.SkipWithError("the match did not reach the phase measured");
        else MeasureFrames(state, runtime, render, window);
    }
    std::filesystem::remove_all(dataDir);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Start button tapped, waiting and versus screens over, the player owing the opening buildings.
void PlatformDrawOpeningPlacement(benchmark::State& state) {
    DrawGameAt(state, "10 down 360 240\n11 up 360 240\n", 300, "GameProcess: Init");
}
BENCHMARK(PlatformDrawOpeningPlacement)->Arg(0)->Arg(4)->ArgName("msaa")->Unit(benchmark::kMillisecond)->UseRealTime();

// The first battle over the fogged island, after the script that places the opening buildings.
void PlatformDrawBattle(benchmark::State& state) {
    std::ifstream file(std::string(SKYSALVO_SOURCE_ASSETS) + "/../Tests/data/opening.input");
    std::stringstream script;
    script << file.rdbuf();
    DrawGameAt(state, script.str(), 2400, "GameProcess: Battle");
}
BENCHMARK(PlatformDrawBattle)->Arg(0)->Arg(4)->ArgName("msaa")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
