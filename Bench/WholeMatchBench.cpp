// What a player's match costs, whole: the smart bot playing seeded matches headless (its view,
// the rules, physics, effects, the match lines), a balance report's matches with what each series
// adds (its runtime, its assets, a scene for every match), and the step of a long match late
// against early.
//   build/default/Bench/skysalvo_bench --benchmark_filter='WholeSmartMatches|ReportMatches|LongMatchFrame'
//     --benchmark_counters_tabular=true
#include "App/AppOptions.h"
#include "App/GameSetup.h"
#include "App/MatchTools.h"
#include "App/ReportFiles.h"
#include "App/ReportRunner.h"
#include "Bot/MatchReporter.h"
#include "Engine/Assets/AssetLibrary.h"
#include "Engine/Assets/Template.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Game/Buildings/BaseBuilding.h"
#include "Game/Enemy/EnemyShooter.h"
#include "Game/Games/GameProcess.h"
#include "Game/Islands/IslandBuildings.h"
#include "Game/Weapons/PlayerShooter.h"
#include "Game/Weapons/RocketFlight.h"
#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

using Game::GameProcessStateEnum;

constexpr double frameSeconds = 1.0 / 30.0;

// Plays `matches` whole matches of the smart bot from a fresh runtime (start-up excluded), the way
// `--headless --bot smart --matches N --seed S` does. "x real time" is game seconds over CPU seconds.
void BM_WholeSmartMatches(benchmark::State& state) {
    const long matches = state.range(0);
    long frames = 0;
    double gameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Engine::Runtime runtime;
            runtime.MakeCurrent();
            runtime.SetUnwatched(true);
            runtime.SetClock(std::make_unique<Engine::FixedClock>(frameSeconds));
            App::AppOptions options;
            options.seed = 1;
            options.bot = "smart";
            options.matches = int(matches);
            options.keepNothing = true;
            App::SetUpGame(runtime, options);
            auto& reporter = App::AddMatchTools(runtime, options);
            runtime.LoadSceneNow(0);
            state.ResumeTiming();
            for (long cap = matches * Bot::MatchReporter::framesPerMatch;
                 long(reporter.Finished().size()) < matches && cap > 0; --cap, ++frames)
                runtime.Frame();
            state.PauseTiming();
            for (const auto& m : reporter.Finished()) gameSeconds += m.seconds;
        }
        state.ResumeTiming();
    }
    const double runs = double(state.iterations());
    state.counters["frame"] =
        benchmark::Counter(double(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["match"] =
        benchmark::Counter(double(matches) * runs, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["x real time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["game s/match"] = gameSeconds / (double(matches) * runs);
}
BENCHMARK(BM_WholeSmartMatches)->Arg(5)->Unit(benchmark::kMillisecond);

// A balance report of N smart matches on one thread, as `report --bot smart --matches N
// --threads 1 --seed 1` plays them (writing the files aside): series of eight, each in a runtime
// of its own that sets the game up, and a scene load for every match.
void BM_ReportMatches(benchmark::State& state) {
    App::ReportOptions report;
    report.matches = state.range(0);
    long played = 0;
    for (auto _ : state) {
        std::vector<App::ReportFiles> results;
        if (!App::PlayReports({report}, 1, results)) state.SkipWithError("the report did not play");
        played += results.empty() ? 0 : results[0].Played();
    }
    state.counters["match"] =
        benchmark::Counter(double(played), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["matches/s"] = benchmark::Counter(double(played), benchmark::Counter::kIsRate);
}
// The series play on a thread of the report's own: the process's CPU time is what they cost.
BENCHMARK(BM_ReportMatches)->Arg(32)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// A match that never ends: the opening placed, the opponent's own firing stopped, and every round
// eight rockets fired onto open ground of both islands, away from every building, so each leaves
// its landing area and burnt ground for good, as a long match's rounds do. The benchmark measures
// the frames of round N's flights and landings.
constexpr int roundFrames = 90;
constexpr int rocketsPerRound = 8;

struct LongMatch {
    Engine::Runtime runtime;
    const Engine::SceneObject* rocket = nullptr;
    std::vector<glm::vec3> playerGround, opponentGround; // open land, by side of the island it is on
    size_t next = 0;
    int round = 0;

    LongMatch() {
        runtime.MakeCurrent();
        App::AppOptions options;
        options.seed = 1;
        options.keepNothing = true;
        options.dataDir = (std::filesystem::temp_directory_path() / "skysalvo-bench-long-match").string();
        App::SetUpGame(runtime, options);
        runtime.LoadSceneNow(0);
        runtime.Frame();
        for (auto s : {GameProcessStateEnum::WaitOpponent, GameProcessStateEnum::Vs, GameProcessStateEnum::Init})
            Game::GameProcess::RequestPhase(s);
        Engine::Destroy(Engine::FindObjectOfType<Game::EnemyShooter>());
        auto& assets = runtime.Global<Engine::AssetLibrary>();
        const auto& launcher = *assets.Load<Engine::Template>("Launcher")->root;
        const auto& headquarters = *assets.Load<Engine::Template>("Headquarters")->root;
        auto* place = Engine::FindObjectOfType<Game::IslandBuildings>();
        for (float x : {-1.0f, 0.0f, 1.0f}) place->ApplyBuilding(headquarters, true, {x, 0, -7.45f});
        place->ApplyBuilding(launcher, true, {2.0f, 0, -7.45f});
        rocket = Engine::FindObjectOfType<Game::PlayerShooter>()->bulletPrefab.Get();
        for (int i = 0; i < 30; ++i) runtime.Frame(); // the opponent's opening stands
        FindOpenGround();
    }

    // Island surface (layer 9) at least 1.2 from any building: no landing there destroys one.
    void FindOpenGround() {
        auto buildings = Engine::FindObjectsOfType<Game::BaseBuilding>();
        for (float z = -10; z <= 2; z += 0.3f)
            for (float x = -3; x <= 3; x += 0.3f) {
                Engine::RaycastHit hit;
                if (!Engine::Physics::Raycast({x, 1, z}, {0, -1, 0}, hit, 2, 1u << 9)) continue;
                bool open = true;
                for (auto* b : buildings)
                    if (glm::distance(glm::vec2(b->GetTransform().Position().x, b->GetTransform().Position().z),
                                      glm::vec2(hit.point.x, hit.point.z)) < 1.2f)
                        open = false;
                if (open) (z > -4.5f ? opponentGround : playerGround).push_back(hit.point);
            }
    }

    // Half the rockets the player's onto the opponent's island, half the opponent's onto the player's.
    void FireRound() {
        for (int i = 0; i < rocketsPerRound; ++i) {
            const bool isPlayer = i % 2 == 0;
            auto& ground = isPlayer ? opponentGround : playerGround;
            const glm::vec3 to = ground[(next * 7 + size_t(i)) % ground.size()];
            const glm::vec3 from = isPlayer ? glm::vec3(0, 0, -7.45f) : glm::vec3(0, 0, -1);
            Game::RocketFlight::Launch(*rocket, from, to, isPlayer);
        }
        ++next;
        ++round;
    }

    void PlayRound() {
        FireRound();
        for (int f = 0; f < roundFrames; ++f) runtime.Frame();
    }
};

void BM_LongMatchFrame(benchmark::State& state) {
    LongMatch match;
    if (match.playerGround.empty() || match.opponentGround.empty()) {
        state.SkipWithError("no open ground found on the islands");
        return;
    }
    const int upTo = int(state.range(0));
    while (match.round < upTo - 1) match.PlayRound();
    match.FireRound();
    for (auto _ : state) match.runtime.Frame(); // one round's frames: its flights and landings
    auto& physics = Engine::PhysicsWorld::Of(match.runtime);
    state.counters["round"] = double(upTo);
    state.counters["physics objects"] = double(physics.ObjectCount());
    state.counters["trigger pairs"] = double(physics.TriggerPairCount());
    state.counters["scene objects"] = double(match.runtime.GetScene().ObjectCount());
}
BENCHMARK(BM_LongMatchFrame)->Arg(10)->Arg(200)->Iterations(roundFrames)->Unit(benchmark::kMicrosecond);

} // namespace
