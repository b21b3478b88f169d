// The phase machine, the event hub, the opening placement and the match decision.
#include "Engine/Persistence/PreferenceStore.h"
#include "Game/Buildings/FactoryBuilding.h"
#include "Game/Buildings/HeadquartersBuilding.h"
#include "Game/Buildings/RocketBuilding.h"
#include "Game/Inventory/PlayerBuildingInventory.h"
#include "Game/Islands/IslandBuildings.h"
#include "Game/Settings/VibrationSetting.h"
#include "GameTestKit.h"
#include <thread>

using namespace Game;
using S = GameProcessStateEnum;

namespace {

// Plays the opening and the end of a match on a small hand-built scene and checks what the phase
// holder, the inventory and the score tell the rest of the game. Control runs through events:
// placing a building announces it as built, which counts the opening stock down and can start the
// battle, while a raised BuildingDestroyed scores headquarters until one side has lost three.
// Where a test must see only the effects of its own rule, it adds its listeners after the scene is
// set up and the starting phase is applied.
class GameSpine : public GameTest::RuntimeFixture {
protected:
    // The pieces of the match scene these rules need.
    void BuildMatch(Engine::Scene& scene, int headquarters = 2, int rockets = 1) {
        // The stock has to be in the fields before the inventory wakes, so it is set through Add
        // rather than after a plain AddComponent.
        Add<PlayerBuildingInventory>(scene.CreateObject("Inventory"), [&](PlayerBuildingInventory& inv) {
            inv.initHeadquartersCount = headquarters;
            inv.initRocketCount = rockets;
        });
        scene.CreateObject("Game")->AddComponent<GameProcess>();
        scene.CreateObject("Settings")->AddComponent<VibrationSetting>();
        auto* root = scene.CreateObject("Buildings");
        scene.CreateObject("Island Buildings")->AddComponent<IslandBuildings>()->buildingsRoot = root;
    }
    void SetUpMatch(int headquarters = 2, int rockets = 1) {
        // The counts are captured by value because the runtime keeps this builder and calls it
        // again on a later reload, when SetUpMatch has long returned.
        runtime.SetSceneList({{"Match", [this, headquarters, rockets](Engine::Scene& s) {
                                   ++loads;
                                   BuildMatch(s, headquarters, rockets);
                               }}});
        runtime.LoadSceneNow(0);
        // One frame takes the fresh holder from None to TapToPlay, the phase in which a test gets
        // the match.
        Frames(1);
    }
    BaseBuilding* Place(Engine::SceneObject& prefab, bool isPlayer = true) {
        return Engine::FindObjectOfType<IslandBuildings>()->ApplyBuilding(prefab, isPlayer, {0, 0, -7});
    }
    // Puts up a new headquarters and only raises the event for it; the object itself stays in the
    // scene. The placement is a real one, so for the player it also vibrates and counts against
    // the inventory.
    void DestroyHeadquarters(bool isPlayer) {
        auto* b = Engine::FindObjectOfType<IslandBuildings>()->ApplyBuilding(hq, isPlayer, {0, 0, 0});
        EventRepository::BuildingDestroyed().Raise(b, isPlayer);
    }

    // Times the match scene was built, by SetUpMatch or by the game's own reload.
    int loads = 0;
    // The references stay good while more templates are added, because the kit holds each one by
    // unique_ptr and only the pointers move when its vector grows.
    Engine::SceneObject& hq = Template<HeadquartersBuilding>("Headquarters");
    Engine::SceneObject& launcher = Template<RocketBuilding>("Launcher");
    Engine::SceneObject& factory = Template<FactoryBuilding>("Factory");
};

TEST_F(GameSpine, FirstFrameAnnouncesTapToPlayOnce) {
    // Must exist before the set-up, whose single frame already makes the announcement.
    GameTest::PhaseRecorder rec;
    SetUpMatch();
    Frames(3);
    EXPECT_EQ(rec.seen, std::vector<S>{S::TapToPlay});
    EXPECT_EQ(PhaseLines(), std::vector<std::string>{"<color>GameProcess: TapToPlay</color>"});
}

TEST_F(GameSpine, RejectedRequestsAreSilent) {
    struct Case {
        std::vector<S> before;
        S request;
    };
    const Case cases[] = {
        {{}, S::None},                  // the fresh holder's own phase
        {{S::Battle}, S::Battle},       // the current phase
        {{S::Battle, S::Win}, S::Lose}, // decided
        {{S::Battle, S::Win}, S::Build},
        {{S::Battle, S::Lose}, S::Win},
        {{S::Battle, S::Lose}, S::TapToPlay},
    };
    for (const auto& c : cases) {
        GameProcessState holder;
        // The earlier phases are applied before the log is cleared and the recorder is added, so
        // whatever is captured afterwards comes from the rejected request alone.
        for (S s : c.before) holder.ApplyGameProcessState(s);
        runtime.log.ClearCaptured();
        GameTest::PhaseRecorder rec;
        holder.ApplyGameProcessState(c.request);
        EXPECT_TRUE(rec.seen.empty()) << ToString(c.request);
        EXPECT_TRUE(runtime.log.Captured().empty()) << ToString(c.request);
        EXPECT_EQ(holder.CurrentGameProcessState(), c.before.empty() ? S::None : c.before.back());
    }
}

TEST_F(GameSpine, AcceptedChangeIsStoredBeforeListenersAndLoggedByName) {
    GameProcessState holder;
    std::vector<S> seenByListener;
    // The listener reads the holder instead of its argument: if the event were raised before the
    // phase was stored, it would see None and then WaitOpponent.
    auto c = EventRepository::GameProcessStateChanged().Add(
        [&](S) { seenByListener.push_back(holder.CurrentGameProcessState()); });
    holder.ApplyGameProcessState(S::WaitOpponent);
    holder.ApplyGameProcessState(S::BattleReady);
    EXPECT_EQ(seenByListener, (std::vector<S>{S::WaitOpponent, S::BattleReady}));
    EXPECT_EQ(runtime.log.Captured(), (std::vector<std::string>{"<color>GameProcess: WaitOpponent</color>",
                                                                "<color>GameProcess: BattleReady</color>"}));
}

TEST_F(GameSpine, HubIsPerRuntimeAndOutlivesSceneLoads) {
    SetUpMatch();
    // Counted with one match loaded. Listeners left behind by the old scene would add to those of
    // the new one and make the later count larger.
    size_t listeners = EventRepository::GameProcessStateChanged().ListenerCount();
    auto* hub = &EventRepository::Hub();
    runtime.LoadScene(0);
    Frames(2);
    EXPECT_EQ(&EventRepository::Hub(), hub);
    EXPECT_EQ(EventRepository::GameProcessStateChanged().ListenerCount(), listeners); // old ones gone

    int calledElsewhere = 0;
    std::thread other([&] {
        Engine::Runtime second;
        second.MakeCurrent();
        // Both runtimes are alive at this point, so differing addresses do mean two separate hubs.
        EXPECT_NE(&EventRepository::Hub(), hub);
        auto c = EventRepository::BuildingBuilt().Add([&](BaseBuilding*) { ++calledElsewhere; });
    });
    other.join();
    EventRepository::BuildingBuilt().Raise(nullptr);
    EXPECT_EQ(calledElsewhere, 0);
}

TEST_F(GameSpine, LastOpeningBuildingStartsBattleInsideThePlacement) {
    for (bool headquartersFirst : {true, false}) {
        SCOPED_TRACE(headquartersFirst ? "headquarters first" : "launchers first");
        SetUpMatch(2, 2);
        // Placements lead to battle only when they are made in Init, so the match is moved on from
        // TapToPlay first.
        Phase().ApplyGameProcessState(S::Init);
        // Looked up again in each pass, since the reload in SetUpMatch replaces the inventory.
        auto* inv = Engine::FindObjectOfType<PlayerBuildingInventory>();
        std::vector<int> hqCounts, rocketCounts;
        int empties = 0;
        auto a = inv->CurrentHeadquartersCountChangedEvent.Add([&](int n) { hqCounts.push_back(n); });
        auto b = inv->CurrentRocketCountChangedEvent.Add([&](int n) { rocketCounts.push_back(n); });
        auto e = EventRepository::StartInventoryEmpty().Add([&] { ++empties; });

        std::vector<Engine::SceneObject*> order =
            headquartersFirst ? std::vector<Engine::SceneObject*>{&hq, &hq, &launcher, &launcher}
                              : std::vector<Engine::SceneObject*>{&launcher, &launcher, &hq, &hq};
        // With two of each kind in stock, only the player's fourth placement (i = 3) may change
        // the phase. The opponent's building goes first in each step, so one that counted by
        // mistake would show up before the player's own.
        for (size_t i = 0; i < order.size(); ++i) {
            Place(*order[i], false); // the opponent's never count
            EXPECT_EQ(Phase().CurrentGameProcessState(), S::Init);
            Place(*order[i]);
            EXPECT_EQ(Phase().CurrentGameProcessState(), i + 1 == order.size() ? S::Battle : S::Init) << i;
        }
        // Empty, the inventory stops listening: later buildings, of any kind, change nothing.
        for (Engine::SceneObject* later : {&factory, &hq, &launcher}) Place(*later);
        EXPECT_EQ(inv->CurrentHeadquarterCount(), 0);
        EXPECT_EQ(inv->CurrentRocketCount(), 0);
        // The stock starts at 2 and the new count is announced after each placement: 1, then 0.
        // The later headquarters adds no third entry.
        EXPECT_EQ(hqCounts, (std::vector<int>{1, 0}));
        EXPECT_EQ(rocketCounts, (std::vector<int>{1, 0}));
        EXPECT_EQ(empties, 1);
        // Seven pulses of 100: four opening buildings and three later ones. The opponent's four
        // add none.
        EXPECT_EQ(vibrator->vibrations, std::vector<int64_t>(7, 100)); // the player's placements only
        // The recording service belongs to the fixture and outlives the reload, so the first pass
        // would otherwise be counted in the second.
        vibrator->vibrations.clear();
    }
}

TEST_F(GameSpine, LastPlacementChangesToBattleBeforeTheInventoryEmpties) {
    SetUpMatch(1, 1);
    Phase().ApplyGameProcessState(S::Init);
    // Placed before the listeners exist, so that they record the final placement only.
    Place(hq);
    std::vector<std::string> order;
    auto p = EventRepository::GameProcessStateChanged().Add(
        [&](S s) { order.push_back(std::string("phase ") + ToString(s)); });
    // Takes the newest phase line at the moment of the event, which shows that Battle was already
    // logged when the inventory reported itself empty.
    auto e = EventRepository::StartInventoryEmpty().Add([&] { order.push_back("empty after " + PhaseLines().back()); });
    // Added after the inventory, so it runs once the inventory has done its part.
    auto late = EventRepository::BuildingBuilt().Add([&](BaseBuilding*) {
        order.push_back(std::string("built in ") + ToString(Phase().CurrentGameProcessState()));
    });
    Place(launcher);
    EXPECT_EQ(order, (std::vector<std::string>{"phase Battle", "empty after <color>GameProcess: Battle</color>",
                                               "built in Battle"}));
}

TEST_F(GameSpine, DecisionIsMadeInsideBuildingDestroyed) {
    for (bool playerLoses : {true, false}) {
        SCOPED_TRACE(playerLoses ? "lose" : "win");
        SetUpMatch();
        Phase().ApplyGameProcessState(S::Battle);
        std::vector<S> seen; // the phase each later listener of the loss sees
        // Added after the scene was loaded, so it runs behind the listener that keeps the score
        // and sees the phase which that one leaves.
        auto late = EventRepository::BuildingDestroyed().Add(
            [&](BaseBuilding*, bool) { seen.push_back(Phase().CurrentGameProcessState()); });
        for (int i = 0; i < 4; ++i) DestroyHeadquarters(playerLoses);
        S decided = playerLoses ? S::Lose : S::Win;
        // The third loss decides within its own event, and the fourth finds the decision standing.
        EXPECT_EQ(seen, (std::vector<S>{S::Battle, S::Battle, decided, decided}));
    }
}

TEST_F(GameSpine, SurplusHeadquartersAndCountsOutsideInitChangeNothing) {
    SetUpMatch(1, 1);
    auto* inv = Engine::FindObjectOfType<PlayerBuildingInventory>();
    int announced = 0;
    auto a = inv->CurrentHeadquartersCountChangedEvent.Add([&](int) { ++announced; });
    Place(hq); // still TapToPlay: counted, but sets no flag
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(inv->IsHeadquartersInit());
    Phase().ApplyGameProcessState(S::Init);
    // The stock of one is already used up and a factory is not part of it, so neither placement
    // announces a count.
    Place(hq);
    Place(factory);
    EXPECT_EQ(announced, 1);
    Place(launcher);
    EXPECT_TRUE(inv->IsRocketInit());
    EXPECT_EQ(Phase().CurrentGameProcessState(), S::Init); // headquarters were done outside Init
}

TEST_F(GameSpine, ThirdHeadquartersDecidesLoseFirstAndOnlyOnce) {
    struct Case {
        const char* losses; // 'p' a player headquarters, 'e' an opponent one
        S outcome;
    };
    // In "ppeep" the player's third loss comes fifth and decides Lose; in "ppeee" the opponent's
    // does and decides Win. "pppeee" shows that a later third on the other side cannot overturn
    // the result, and "ppee" stops at two each. The 'f' is a player factory, which does not score.
    const Case cases[] = {
        {"ppeep", S::Lose},  {"ppeee", S::Win},   {"eeppe", S::Win},   {"eeepp", S::Win},
        {"eeepppp", S::Win}, {"pppeee", S::Lose}, {"ppee", S::Battle}, {"fpppp", S::Lose},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.losses);
        SetUpMatch();
        Phase().ApplyGameProcessState(S::Battle);
        GameTest::PhaseRecorder rec;
        for (const char* l = c.losses; *l; ++l) {
            if (*l == 'f') EventRepository::BuildingDestroyed().Raise(Place(factory), true);
            else DestroyHeadquarters(*l == 'p');
        }
        // An event without a building must count for nobody. Taken as a player loss, it would turn
        // "ppee" from Battle into Lose.
        EventRepository::BuildingDestroyed().Raise(nullptr, true);
        EXPECT_EQ(Phase().CurrentGameProcessState(), c.outcome);
        EXPECT_EQ(rec.seen.size(), c.outcome == S::Battle ? 0u : 1u);
    }
}

TEST_F(GameSpine, TheBuildingsOwnSideScores) {
    SetUpMatch();
    auto* gp = Engine::FindObjectOfType<GameProcess>();
    // Two of each, then the opponent's third arrives through a player-flagged event: the building's
    // own side counts, not the event's.
    for (int i = 0; i < 2; ++i) {
        DestroyHeadquarters(true);
        DestroyHeadquarters(false);
    }
    auto* theirs = Place(hq, false);
    // Going by the event's flag, this would be the player's own third loss and the match would end
    // in Lose.
    EventRepository::BuildingDestroyed().Raise(theirs, true);
    EXPECT_EQ(gp->PlayerScore(), 3);
    EXPECT_EQ(Phase().CurrentGameProcessState(), S::Win);
}

TEST_F(GameSpine, WinReloadsAfterThreeSeventyFiveSecondsLoseNever) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "lose");
        // Reset before the set-up, which then accounts for exactly one load in both passes.
        loads = 0;
        SetUpMatch();
        Phase().ApplyGameProcessState(S::Battle);
        // Winning means destroying the opponent's headquarters, hence the negation.
        for (int i = 0; i < 3; ++i) DestroyHeadquarters(!win);
        // Short frames pin the reload to within 0.02 s around 3.75 s after the decision.
        double decidedAt = runtime.time.time;
        while (runtime.time.time < decidedAt + 3.735) runtime.Frame(0.01);
        EXPECT_EQ(loads, 1);
        while (runtime.time.time < decidedAt + 3.755) runtime.Frame(0.01);
        EXPECT_EQ(loads, win ? 2 : 1);
        if (win) {
            EXPECT_EQ(Phase().CurrentGameProcessState(), S::TapToPlay); // a fresh holder
        }
        // Runs on to show that the reload happens once only and that a lost match stays where it
        // is.
        Frames(300);
        EXPECT_EQ(loads, win ? 2 : 1);
    }
}

TEST_F(GameSpine, VibrationFollowsTheStoredSetting) {
    auto& prefs = Engine::PreferenceStore::Current();
    struct Case {
        int stored; // -1: absent
        bool on;
    };
    // A missing key counts as on, 0 as off and any other number tried here as on.
    for (auto c : {Case{-1, true}, Case{0, false}, Case{1, true}, Case{5, true}}) {
        if (c.stored < 0) prefs.DeleteKey("vibration");
        else prefs.SetInt("vibration", c.stored);
        vibrator->vibrations.clear();
        SetUpMatch();
        Place(hq);
        EXPECT_EQ(vibrator->vibrations.size(), c.on ? 1u : 0u) << c.stored;
    }
    auto* setting = Engine::FindObjectOfType<VibrationSetting>();
    // The last case left 5 stored, so vibration is on here and the call has to turn it off.
    setting->SetVibrationState();
    EXPECT_FALSE(setting->IsVibration());
    // The default of 1 makes the check fail if the key was removed instead of set to 0.
    EXPECT_EQ(prefs.GetInt("vibration", 1), 0);
}

TEST_F(GameSpine, PlacementSetsSideBeforeAnnouncing) {
    SetUpMatch();
    std::vector<bool> sides;
    // Reads the side inside the event, where a listener would still find the template's value if
    // it were assigned after the announcement.
    auto c = EventRepository::BuildingBuilt().Add([&](BaseBuilding* b) { sides.push_back(b->isPlayer); });
    auto* b = Place(launcher);
    auto* e = Place(launcher, false);
    EXPECT_EQ(sides, (std::vector<bool>{true, false}));
    EXPECT_EQ(b->GetSceneObject().Parent(), Engine::Find("Buildings"));
    EXPECT_EQ(b->GetTransform().Position(), glm::vec3(0, 0, -7));
    // Two placements of one template give two separate buildings.
    EXPECT_NE(b, e);
    EXPECT_EQ(vibrator->vibrations, std::vector<int64_t>{100});
}

} // namespace
