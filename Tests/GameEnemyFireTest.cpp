// The opponent's fire: where it aims, when it fires, and how its difficulty moves between matches.
#include "Engine/Core/Transform.h"
#include "Engine/Random/Random.h"
#include "Game/Buildings/BuildingVisibleState.h"
#include "Game/Buildings/FactoryBuilding.h"
#include "Game/Buildings/HeadquartersBuilding.h"
#include "Game/Buildings/RocketBuilding.h"
#include "Game/Enemy/EnemySearcher.h"
#include "Game/Enemy/EnemyShooter.h"
#include "Game/Weapons/RocketFlight.h"
#include "GameTestKit.h"

using namespace Game;
using S = GameProcessStateEnum;

namespace {

// Checks the opponent's aim, its firing schedule and the difficulty it carries from match to
// match. The searcher picks a target point from the buildings in the scene and an aim record, and
// the shooter fires ready launchers at that point after a battle begins. The helpers build both on
// one object and place buildings for either side. Phase events drive the firing and the
// difficulty, while the aiming tests call the searcher directly.
class EnemyFire : public GameTest::RuntimeFixture {
protected:
    // The opponent's aim object; its searcher takes the record of the current difficulty.
    void Opponent(EnemyAimSettings record) {
        auto* o = Object("Enemy Shooter");
        // Kept inactive until the records and the rocket template are set, so the components do
        // not come to life half configured.
        o->SetActive(false);
        searcher = o->AddComponent<EnemySearcher>();
        // All three levels get the same record, so the current difficulty has no say in the aiming
        // tests.
        searcher->easySettings = searcher->middleSettings = searcher->hardSettings = record;
        shooter = o->AddComponent<EnemyShooter>();
        shooter->bulletPrefab = &Template<RocketFlight>("Rocket");
        o->SetActive(true);
    }

    template <class Kind>
    Kind* Building(bool isPlayer, glm::vec3 at) {
        auto* o = Object(std::string(Kind::StaticType()->name));
        o->GetTransform().SetPosition(at);
        Kind* b = Add<Kind>(o, [&](Kind& k) { k.isPlayer = isPlayer; });
        // Player buildings carry the state that says whether the opponent has seen them; a test
        // marks one as seen through this component.
        if (isPlayer) Add<BuildingVisibleState>(o, [](BuildingVisibleState&) {});
        return b;
    }

    static bool InFallbackBox(glm::vec3 p) {
        // The edges count as inside, and the height has to be exactly 0.
        return p.y == 0 && p.x >= -EnemySearcher::fallbackHalfWidth && p.x <= EnemySearcher::fallbackHalfWidth &&
               p.z >= EnemySearcher::fallbackNearZ && p.z <= EnemySearcher::fallbackFarZ;
    }

    EnemySearcher* searcher = nullptr;
    EnemyShooter* shooter = nullptr;
};

TEST_F(EnemyFire, TargetOrderSeenBuildingThenRecordThenFallback) {
    const glm::vec3 hqAt{-1, 0, -7}, otherAt{1, 0, -6}, seenAt{2, 0, -8};
    enum class Expect { Headquarters, Other, Seen, Fallback };
    struct Case {
        const char* what;
        EnemyAimSettings record; // HeadquartersPercent, BuildingPercent, Chance
        bool headquarters, other, seen;
        Expect expect;
    } cases[] = {
        {"a seen building comes first, even when the record never aims", {100, 0, -1}, true, true, true, Expect::Seen},
        {"always aiming at headquarters", {100, 0, 100}, true, true, false, Expect::Headquarters},
        {"aiming at the other buildings", {-1, 0, 100}, true, true, false, Expect::Other},
        {"only headquarters left: the other choice falls back to one",
         {-1, 0, 100},
         true,
         false,
         false,
         Expect::Headquarters},
        {"a record that always misses", {100, 0, -1}, true, true, false, Expect::Fallback},
        {"no player building at all", {100, 0, 100}, false, false, false, Expect::Fallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the buildings and the searcher of the previous case; Opponent then points the
        // fixture's members at new components.
        Scene().Clear();
        Opponent(c.record);
        Building<HeadquartersBuilding>(false, {0, 0, 0}); // the opponent's own never count
        if (c.headquarters) Building<HeadquartersBuilding>(true, hqAt);
        if (c.other) Building<FactoryBuilding>(true, otherAt);
        if (c.seen) Building<RocketBuilding>(true, seenAt)->GetComponent<BuildingVisibleState>()->isVisible = true;
        // Repeated because one draw could land on the expected target by luck.
        for (int shot = 0; shot < 20; ++shot) {
            glm::vec3 p = searcher->ChooseTargetPoint();
            switch (c.expect) {
            case Expect::Headquarters: EXPECT_EQ(p, hqAt); break;
            case Expect::Other: EXPECT_EQ(p, otherAt); break;
            case Expect::Seen: EXPECT_EQ(p, seenAt); break;
            case Expect::Fallback: EXPECT_TRUE(InFallbackBox(p)) << p.x << ", " << p.y << ", " << p.z; break;
            }
        }
    }
}

TEST_F(EnemyFire, DrawsRunOverZeroToOneHundredInclusive) {
    Engine::Random::Seed(7);
    Opponent({0, 0, 100});
    Building<HeadquartersBuilding>(true, {-1, 0, -7});
    Building<FactoryBuilding>(true, {1, 0, -6});
    // With HeadquartersPercent 0 a headquarters still comes up when the draw is 0: 1 in 101.
    int headquarters = 0;
    const int shots = 4040;
    // The headquarters stands at x -1 and the factory at x 1, so the sign tells them apart. With
    // Chance 100 no shot goes to the fallback box.
    for (int i = 0; i < shots; ++i) headquarters += searcher->ChooseTargetPoint().x < 0;
    // 4040 shots at 1 in 101 give 40 on average; the bounds leave wide room for chance. A draw
    // that left out 0 would give none.
    EXPECT_GT(headquarters, 15);
    EXPECT_LT(headquarters, 70);
    // Chance 0 aims only when the draw is 0.
    searcher->easySettings = {100, 0, 0};
    int aimed = 0;
    // Here a hit on the exact headquarters position marks an aimed shot, as misses go to the
    // fallback box.
    for (int i = 0; i < shots; ++i) aimed += searcher->ChooseTargetPoint() == glm::vec3(-1, 0, -7);
    EXPECT_GT(aimed, 15);
    EXPECT_LT(aimed, 70);
}

TEST_F(EnemyFire, TheFrontLauncherFiresAtTwoPointOneTheOtherAtFourPointOne) {
    Opponent({100, 0, 100});
    Building<HeadquartersBuilding>(true, {-1, 0, -7});
    // The launcher at z 1 is created first, yet the one at z 3 has to fire first. The player's at
    // z 5 would come before both if sides were ignored.
    RocketBuilding* back = Building<RocketBuilding>(false, {0, 0, 1});
    RocketBuilding* front = Building<RocketBuilding>(false, {0, 0, 3});
    RocketBuilding* players = Building<RocketBuilding>(true, {0, 0, 5});
    for (RocketBuilding* r : {back, front, players}) r->ApplyShootReady(true);
    struct Shot {
        double at;
        glm::vec3 from, target;
        bool isPlayer;
    };
    std::vector<Shot> shots;
    auto listening =
        EventRepository::RocketStarted().Add([&](RocketFlight* rocket, Engine::Transform* target, bool side) {
            // The target passed along is the shooter's own transform, which serves both shots, so
            // its position is copied at the moment of firing.
            shots.push_back({runtime.time.time, rocket->GetTransform().Position(), target->Position(), side});
            EXPECT_EQ(target, &shooter->GetTransform());
        });
    Frames(1);
    const double start = runtime.time.time;
    EventRepository::GameProcessStateChanged().Raise(S::Battle);
    Frames(200);
    ASSERT_EQ(shots.size(), 2u);
    // Times count from the Battle phase, and the tight tolerance pins each shot to its moment, two
    // seconds apart.
    EXPECT_NEAR(shots[0].at - start, 2.1, 1e-6);
    EXPECT_NEAR(shots[1].at - start, 4.1, 1e-6);
    EXPECT_EQ(shots[0].from, glm::vec3(0, 0, 3));
    EXPECT_EQ(shots[1].from, glm::vec3(0, 0, 1));
    for (const Shot& s : shots) {
        EXPECT_FALSE(s.isPlayer);
        // The record always picks a headquarters, so the player's launcher standing nearby draws
        // no fire.
        EXPECT_EQ(s.target, glm::vec3(-1, 0, -7));
    }
    // Firing uses up a launcher's readiness, which is why the second battle below finds nothing to
    // fire.
    EXPECT_FALSE(front->IsShootReady());
    EXPECT_FALSE(back->IsShootReady());
    EXPECT_TRUE(players->IsShootReady()) << "the player's launchers are not the opponent's to fire";

    // A battle with nothing ready fires nothing.
    EventRepository::GameProcessStateChanged().Raise(S::Build);
    EventRepository::GameProcessStateChanged().Raise(S::Battle);
    Frames(200);
    EXPECT_EQ(shots.size(), 2u);
}

// Scenes loaded one after another in one process, as matches are.
TEST_F(EnemyFire, DifficultyMovesWithEachMatchAndHoldsWithinThreeLevels) {
    runtime.SetSceneList({{"Match", [](Engine::Scene& s) {
                               auto* o = s.CreateObject("Enemy Shooter");
                               o->SetActive(false);
                               auto* e = o->AddComponent<EnemySearcher>();
                               e->easySettings.Chance = 10;
                               e->middleSettings.Chance = 50;
                               e->hardSettings.Chance = 90;
                               o->SetActive(true);
                           }}});
    auto match = [&](S result) {
        // This load is completed by the frame that follows, so the searcher is looked up after it.
        runtime.LoadScene(0);
        Frames(1);
        int chance = Engine::FindObjectOfType<EnemySearcher>()->AimSettings().Chance;
        EventRepository::GameProcessStateChanged().Raise(result);
        // The running match keeps the record it started with.
        EXPECT_EQ(Engine::FindObjectOfType<EnemySearcher>()->AimSettings().Chance, chance);
        return chance;
    };
    runtime.LoadSceneNow(0);
    EXPECT_EQ(EnemySearcher::Index(), 0);
    std::vector<int> played;
    for (S result : {S::Win, S::Win, S::Win, S::Win, S::Lose, S::Lose, S::Lose, S::Lose})
        played.push_back(match(result));
    // Each entry is the level a match was played at, before its own result counts. A win moves one
    // level up and a loss one down: the third and fourth wins stay at 90, and the last loss stays
    // at 10.
    EXPECT_EQ(played, (std::vector<int>{10, 50, 90, 90, 90, 50, 10, 10}));
    EXPECT_EQ(EnemySearcher::Index(), 0);
    // Leaves the index at 1, so that the 0 read from the next runtime cannot be a leftover.
    match(S::Win);
    EXPECT_EQ(EnemySearcher::Index(), 1);

    // A new launch of the game starts easy again.
    Engine::Runtime next;
    next.MakeCurrent();
    EXPECT_EQ(EnemySearcher::Index(), 0);
    // The index belongs to the current runtime. The fixture's is made current again before next is
    // destroyed at the end of the scope.
    runtime.MakeCurrent();
}

} // namespace
