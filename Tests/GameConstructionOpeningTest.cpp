// The shipped match scene played from the committed opening script, through the real input path.
#include "App/InputScriptFeeder.h"
#include "Engine/Assets/AssetLibrary.h"
#include "Engine/Core/InputScript.h"
#include "Engine/Random/Random.h"
#include "Game/Buildings/HeadquartersBuilding.h"
#include "Game/Buildings/RocketBuilding.h"
#include "Game/Enemy/BuildingPoint.h"
#include "Game/Islands/IslandPart.h"
#include "GameTestKit.h"
#include <set>

using namespace Game;
using S = GameProcessStateEnum;

namespace {

class ConstructionOpening : public GameTest::RuntimeFixture {};

TEST_F(ConstructionOpening, ScriptedOpeningReachesBattleAtTheLastPlacement) {
    Engine::Random::Seed(1);
    auto& assets = runtime.Global<Engine::AssetLibrary>();
    assets.SetRoot(SKYSALVO_SOURCE_ASSETS);
    runtime.SetSceneList(assets.SceneList());
    auto& feeder = App::InputScriptFeeder::AddTo(runtime, std::string(SKYSALVO_TESTS_DIR) + "/data/opening.input");
    runtime.LoadSceneNow(0);

    GameTest::PhaseRecorder phases;
    std::vector<int64_t> playerBuilt; // the frames of the player's placements
    auto built = EventRepository::BuildingBuilt().Add([&](BaseBuilding* b) {
        if (b->isPlayer) playerBuilt.push_back(runtime.time.frameCount);
    });
    int64_t battleFrame = -1;
    auto battle = EventRepository::GameProcessStateChanged().Add([&](S s) {
        if (s == S::Battle) battleFrame = runtime.time.frameCount;
    });
    for (int i = 0; i < 450 && !feeder.Finished(); ++i) Frames(1);
    Frames(5);

    EXPECT_EQ(phases.seen, (std::vector<S>{S::TapToPlay, S::WaitOpponent, S::Vs, S::Init, S::Battle}));
    ASSERT_EQ(playerBuilt.size(), 4u);
    EXPECT_EQ(battleFrame, playerBuilt.back());

    // Every player building stands on the player's island, at height 0.
    for (auto* b : Engine::FindObjectsOfType<BaseBuilding>()) {
        if (b->isPlayer) {
            EXPECT_FLOAT_EQ(b->GetTransform().Position().y, 0.0f);
        }
    }

    // The opponent: three headquarters and a launcher, each on its own point of its island.
    std::set<BuildingPoint*> taken;
    int heads = 0, launchers = 0;
    for (auto* p : Engine::FindObjectsOfType<BuildingPoint>()) {
        EXPECT_FALSE(p->IsPlayer());
        if (!p->Building()) continue;
        taken.insert(p);
        heads += p->Building()->IsA<HeadquartersBuilding>();
        launchers += p->Building()->IsA<RocketBuilding>();
        EXPECT_FALSE(p->Building()->isPlayer);
        EXPECT_FALSE(p->GetComponentInParent<IslandPart>()->IsPlayer());
    }
    EXPECT_EQ(taken.size(), 4u);
    EXPECT_EQ(heads, 3);
    EXPECT_EQ(launchers, 1);
}

} // namespace
