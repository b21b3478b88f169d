// Loading the real match scene: reading and checking its files, then a scene load as every match
// start does (the level's islands and all the panels included).
#include "App/AppOptions.h"
#include "App/GameSetup.h"
#include "App/InputScriptFeeder.h"
#include "Bench/AllocationCounter.h"
#include "Engine/Assets/AssetLibrary.h"
#include "Engine/Assets/SceneAsset.h"
#include "Engine/Core/Runtime.h"
#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

App::AppOptions BenchOptions() {
    App::AppOptions options;
    options.seed = 1;
    options.dataDir = (std::filesystem::temp_directory_path() / "skysalvo-bench-data").string();
    return options;
}

void BM_ReadMatchScene(benchmark::State& state) {
    Engine::Runtime runtime;
    runtime.MakeCurrent();
    for (auto _ : state) {
        Engine::AssetLibrary library(SKYSALVO_SOURCE_ASSETS);
        benchmark::DoNotOptimize(library.Load<Engine::SceneAsset>("Match"));
    }
}
BENCHMARK(BM_ReadMatchScene)->Unit(benchmark::kMillisecond);

void BM_LoadMatchScene(benchmark::State& state) {
    Engine::Runtime runtime;
    runtime.MakeCurrent();
    App::SetUpGame(runtime, BenchOptions());
    for (auto _ : state) runtime.LoadSceneNow(0);
    state.counters["objects"] = double(runtime.GetScene().ObjectCount());
}
BENCHMARK(BM_LoadMatchScene)->Unit(benchmark::kMillisecond);

// A steady headless frame of the real game: the opening placement, the player owing buildings,
// the fog breathing over the opponent's island. Counts what such a frame allocates.
void BM_OpeningPlacementFrame(benchmark::State& state) {
    Engine::Runtime runtime;
    runtime.MakeCurrent();
    runtime.AddSystem(std::make_unique<App::InputScriptFeeder>(
        Engine::InputScript::Parse("10 down 360 240\n11 up 360 240\n", "tap"), runtime));
    App::SetUpGame(runtime, BenchOptions());
    runtime.LoadSceneNow(0);
    for (int i = 0; i < 300; ++i) runtime.Frame();
    const uint64_t before = Bench::AllocationCounter::Count();
    for (auto _ : state) runtime.Frame();
    state.counters["allocs/frame"] =
        double(Bench::AllocationCounter::Count() - before) / double(std::max<int64_t>(1, state.iterations()));
    state.counters["objects"] = double(runtime.GetScene().ObjectCount());
}
BENCHMARK(BM_OpeningPlacementFrame)->Unit(benchmark::kMicrosecond);

} // namespace
