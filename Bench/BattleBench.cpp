// One frame of a battle in the real match scene with every launcher of both sides firing: the
// rules, routines, physics and effects of a headless frame, no drawing.
#include "App/AppOptions.h"
#include "App/GameSetup.h"
#include "Bench/AllocationCounter.h"
#include "Engine/Assets/AssetLibrary.h"
#include "Engine/Assets/Template.h"
#include "Engine/Core/Runtime.h"
#include "Game/Buildings/RocketBuilding.h"
#include "Game/Enemy/EnemyShooter.h"
#include "Game/GameEvents/EventRepository.h"
#include "Game/Games/GameProcess.h"
#include "Game/Islands/IslandBuildings.h"
#include "Game/Weapons/PlayerShooter.h"
#include "Game/Weapons/RocketFlight.h"
#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

using Game::GameProcessStateEnum;

// Eight launchers a side; every rocket falls into the sea, so the scene stays the same cycle after
// cycle. A cycle covers a flight, its impact and the effects it leaves.
constexpr int launchersPerSide = 8;
constexpr int cycleFrames = 90;

struct Battle {
    Engine::Runtime runtime;
    const Engine::SceneObject* rocket = nullptr;

    Battle() {
        runtime.MakeCurrent();
        App::AppOptions options;
        options.seed = 1;
        options.dataDir = (std::filesystem::temp_directory_path() / "skysalvo-bench-battle").string();
        App::SetUpGame(runtime, options);
        runtime.LoadSceneNow(0);
        runtime.Frame();
        for (auto s : {GameProcessStateEnum::WaitOpponent, GameProcessStateEnum::Vs, GameProcessStateEnum::Init})
            Game::GameProcess::RequestPhase(s);
        auto& assets = runtime.Global<Engine::AssetLibrary>();
        const auto& launcher = *assets.Load<Engine::Template>("Launcher")->root;
        const auto& headquarters = *assets.Load<Engine::Template>("Headquarters")->root;
        auto* buildings = Engine::Find("Buildings");
        for (int i = 0; i < launchersPerSide; ++i) {
            const float x = -1.75f + 0.5f * float(i);
            for (bool isPlayer : {true, false}) {
                glm::vec3 at =
                    isPlayer ? glm::vec3(x, 0, i % 2 ? -6.3f : -8.6f) : glm::vec3(x, 0, i % 2 ? -0.2f : -1.8f);
                auto* o = Engine::Instantiate(launcher, at, glm::quat(1, 0, 0, 0), buildings);
                o->GetComponent<Game::RocketBuilding>()->isPlayer = isPlayer;
            }
        }
        // The bench fires for both sides, every cycle alike: the opponent's own timeline would aim
        // at the player's buildings and change the scene.
        Engine::Destroy(Engine::FindObjectOfType<Game::EnemyShooter>());
        // The opening placement: the last owed building starts the battle.
        auto* place = Engine::FindObjectOfType<Game::IslandBuildings>();
        for (float x : {-1.0f, 0.0f, 1.0f}) place->ApplyBuilding(headquarters, true, {x, 0, -7.45f});
        place->ApplyBuilding(launcher, true, {2.0f, 0, -7.45f});
        rocket = Engine::FindObjectOfType<Game::PlayerShooter>()->bulletPrefab.Get();
        runtime.Frame();
    }

    // Every launcher fires once, each at the sea beyond the other side's island.
    int FireAll() {
        int fired = 0;
        for (auto* l : Engine::FindObjectsOfType<Game::RocketBuilding>()) {
            const glm::vec3 from = l->GetTransform().Position();
            const glm::vec3 to = l->isPlayer ? glm::vec3(from.x * 1.6f, 0, 2.8f) : glm::vec3(from.x * 1.6f, 0, -11.2f);
            if (auto* r = Game::RocketFlight::Launch(*rocket, from, to, l->isPlayer)) {
                Game::EventRepository::RocketStarted().Raise(r, &l->GetTransform(), l->isPlayer);
                ++fired;
            }
        }
        return fired;
    }

    // Landing areas and burnt ground stay for the match; clear them so every cycle starts alike.
    void ClearLeftovers() {
        for (auto& root : runtime.GetScene().Roots())
            if (root->Name() == "Landing Area" || root->Name() == "Burnt Ground") Engine::Destroy(root.get());
        if (auto* areas = Engine::Find("Visible Areas"))
            for (auto& child : areas->Children()) Engine::Destroy(child.get());
        runtime.Frame();
    }
};

void BM_BattleFrameAllLaunchersFiring(benchmark::State& state) {
    Battle battle;
    long frames = 0, rockets = 0;
    const uint64_t allocationsBefore = Bench::AllocationCounter::Count();
    for (auto _ : state) {
        if (frames % cycleFrames == 0) rockets += battle.FireAll();
        battle.runtime.Frame();
        if (++frames % cycleFrames == 0) {
            state.PauseTiming();
            battle.ClearLeftovers();
            state.ResumeTiming();
        }
    }
    state.counters["rockets/cycle"] = double(rockets) / double((frames + cycleFrames - 1) / cycleFrames);
    state.counters["objects"] = double(battle.runtime.GetScene().ObjectCount());
    // Leftovers cleared between cycles included: a whole cycle's allocations over its frames.
    state.counters["allocs/frame"] =
        double(Bench::AllocationCounter::Count() - allocationsBefore) / double(std::max(1L, frames));
}
BENCHMARK(BM_BattleFrameAllLaunchersFiring)->Unit(benchmark::kMicrosecond);

} // namespace
