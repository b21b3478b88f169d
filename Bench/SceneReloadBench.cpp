// Thousands of match starts in one process, as a long session of play reloads the scene for each
// new match: after every reload the scene's objects, the event hub's listeners, the routines and
// the physics objects must be back at their first-load figures, and the heap must stay flat.
//   build/default/Bench/skysalvo_bench --benchmark_filter=SceneReloads --benchmark_counters_tabular=true
// prints the figures of the first load, the last one, and how many reloads differed.
#include "App/AppOptions.h"
#include "App/GameSetup.h"
#include "App/MatchTools.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Game/GameEvents/EventRepository.h"
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <string>
#include <unistd.h>

namespace {

struct Figures {
    size_t objects = 0, listeners = 0, routines = 0, physics = 0;
    bool operator==(const Figures&) const = default;
};

Figures Measure(Engine::Runtime& runtime) {
    using Game::EventRepository;
    Figures f;
    f.objects = runtime.GetScene().ObjectCount();
    f.listeners =
        EventRepository::BuildingBuilt().ListenerCount() + EventRepository::StartInventoryEmpty().ListenerCount() +
        EventRepository::GameProcessStateChanged().ListenerCount() +
        EventRepository::OnWeaponReloaded().ListenerCount() + EventRepository::BuildingDestroyed().ListenerCount() +
        EventRepository::RocketStarted().ListenerCount() + EventRepository::RocketFinished().ListenerCount() +
        EventRepository::FlagChanged().ListenerCount();
    f.routines = runtime.scheduler.RoutineCount();
    if (auto* physics = Engine::PhysicsWorld::Find(runtime)) f.physics = physics->ObjectCount();
    return f;
}

double HeapKb() { return double(mallinfo2().uordblks) / 1024.0; }

double ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / 1024.0;
}

// Each cycle loads the scene, measures after the first `settle` frames (the fog's grid laid, no
// match begun), then lets the random bot play `play` frames more (into the battles: rockets in the
// air, routines waiting, bodies falling), so the next load finds whatever a match leaves behind.
void SceneReloads(benchmark::State& state) {
    const long reloads = state.range(0);
    const int settle = 60, play = int(state.range(1));
    for (auto _ : state) {
        Engine::Runtime runtime;
        runtime.MakeCurrent();
        runtime.SetClock(std::make_unique<Engine::FixedClock>(1.0 / 30.0));
        App::AppOptions options;
        options.seed = 1;
        options.dataDir = (std::filesystem::temp_directory_path() / "skysalvo-bench-reloads").string();
        if (play > 0) options.bot = "random";
        App::SetUpGame(runtime, App::WithBotDefaults(options));
        App::AddMatchTools(runtime, App::WithBotDefaults(options));
        runtime.LoadSceneNow(0);
        for (int i = 0; i < settle; ++i) runtime.Frame();
        const Figures first = Measure(runtime);
        const double heapFirst = HeapKb(), residentFirst = ResidentKb();
        double heapMax = heapFirst;
        long differing = 0;
        Figures last = first;
        for (long r = 1; r < reloads; ++r) {
            for (int i = 0; i < play; ++i) runtime.Frame();
            runtime.LoadScene(0); // carried out at the end of the next frame, as a new match is
            for (int i = 0; i < settle; ++i) runtime.Frame();
            last = Measure(runtime);
            if (!(last == first)) ++differing;
            heapMax = std::max(heapMax, HeapKb());
            if (r == reloads / 10) state.counters["heap_kb_at_tenth"] = HeapKb();
        }
        state.counters["objects_first"] = double(first.objects);
        state.counters["objects_last"] = double(last.objects);
        state.counters["listeners_first"] = double(first.listeners);
        state.counters["listeners_last"] = double(last.listeners);
        state.counters["routines_first"] = double(first.routines);
        state.counters["routines_last"] = double(last.routines);
        state.counters["physics_first"] = double(first.physics);
        state.counters["physics_last"] = double(last.physics);
        state.counters["reloads_differing"] = double(differing);
        state.counters["heap_kb_first"] = heapFirst;
        state.counters["heap_kb_last"] = HeapKb();
        state.counters["heap_kb_max"] = heapMax;
        state.counters["rss_kb_first"] = residentFirst;
        state.counters["rss_kb_last"] = ResidentKb();
    }
}
BENCHMARK(SceneReloads)
    ->ArgNames({"reloads", "play"})
    ->Args({10000, 0})
    ->Args({10000, 600})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
