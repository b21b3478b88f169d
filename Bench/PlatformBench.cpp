// Frame cost of drawing a small match-like scene at 720 x 1280 through SDL's offscreen driver
// (Mesa's software rasteriser on a machine without a GPU), split into our side and the driver's.
#include "Platform/RenderSystem.h"
#include "Platform/Window.h"
#include "Tests/PlatformTestScene.h"
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

void PlatformDrawFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    {
        Platform::Window::Options options;
        options.samples = int(state.range(0));
        Platform::Window window(options);
        Engine::Runtime runtime;
        runtime.MakeCurrent();
        runtime.SetSceneList({{"Bench", [](Engine::Scene& s) { PlatformTestScene::Build(s); }}});
        runtime.LoadSceneNow(0);
        auto& render = runtime.AddSystem(std::make_unique<Platform::RenderSystem>(runtime, window));
        render.SetMeasureDriver(true);
        window.SetSwapInterval(0);
        runtime.Frame(); // first uploads
        double submit = 0, driver = 0;
        for (auto _ : state) {
            runtime.Frame();
            submit += render.LastTimings().submitSeconds;
            driver += render.LastTimings().driverSeconds;
        }
        double frames = double(state.iterations());
        state.counters["submit_ms"] = submit / frames * 1e3;
        state.counters["driver_ms"] = driver / frames * 1e3;
        state.counters["draw_calls"] = double(render.Stats().drawCalls);
        state.counters["triangles"] = double(render.Stats().triangles);
        state.SetLabel(window.Description());
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(PlatformDrawFrame)->Arg(0)->Arg(4)->ArgName("msaa")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
