// Anti-missile defence: which rocket a building takes, its charges, and the interceptor's chase.
#include "Engine/Core/Transform.h"
#include "Game/Buildings/AbmBuilding.h"
#include "Game/Buildings/AbmMissile.h"
#include "Game/Buildings/HeadquartersBuilding.h"
#include "Game/Weapons/RocketBang.h"
#include "Game/Weapons/RocketFlight.h"
#include "GameTestKit.h"

using namespace Game;
using S = GameProcessStateEnum;

namespace {

class Abm : public GameTest::RuntimeFixture {
protected:
    Abm() {
        Reset();
        missile = &Template<AbmMissile>("Interceptor");
        auto* bang = missile->AddChild(std::make_unique<Engine::SceneObject>("Burst"));
        bang->SetActive(false);
        missile->GetComponent<AbmMissile>()->bangVfx = bang;
        finished = EventRepository::RocketFinished().Add([this](RocketFlight* r) { finishes.push_back(r); });
    }

    // A case starts afresh: an empty scene with its controller and the launch's target marker.
    void Reset() {
        Scene().Clear();
        finishes.clear();
        Object("Game")->AddComponent<GameProcess>();
        target = Object("Target");
    }
    AbmBuilding* Building(bool isPlayer, glm::vec3 at, float radius = 2, int rocketsPerRound = 1) {
        auto* o = Object("Abm");
        o->GetTransform().SetPosition(at);
        return Add<AbmBuilding>(o, [&](AbmBuilding& a) {
            a.isPlayer = isPlayer;
            a.radius = radius;
            a.rocketsPerRound = rocketsPerRound;
            a.abmMissilePrefab = missile;
        });
    }
    // A rocket standing still in the air, so only the interceptor moves.
    RocketFlight* Rocket(glm::vec3 at = {0, 3, 4}) {
        auto* o = Object("Rocket");
        o->GetTransform().SetPosition(at);
        return o->AddComponent<RocketFlight>();
    }
    // A launch by `side` aimed at `point`, as the shooters publish it.
    RocketFlight* Launch(bool side, glm::vec3 point) {
        target->GetTransform().SetPosition(point);
        RocketFlight* r = Rocket();
        EventRepository::RocketStarted().Raise(r, &target->GetTransform(), side);
        return r;
    }
    void Battle() {
        EventRepository::GameProcessStateChanged().Raise(S::Build);
        EventRepository::GameProcessStateChanged().Raise(S::Battle);
    }
    size_t Missiles() { return Engine::FindObjectsOfType<AbmMissile>().size(); }

    Engine::SceneObject* missile;
    Engine::SceneObject* target;
    std::vector<RocketFlight*> finishes;
    Engine::Connection finished;
};

TEST_F(Abm, TakesRocketsAimedWithinItsRadiusInThreeDimensions) {
    struct Case {
        const char* what;
        bool side;
        glm::vec3 point;
        bool taken;
    } cases[] = {
        {"on the bound, height included", true, {1.5f, 2, 0}, true}, // exactly 2.5 away
        {"just outside", true, {1.5f, 2, 0.01f}, false},
        {"its own side's rocket beside it", false, {0, 0, 0.1f}, false},
        {"well inside", true, {0.5f, 0, -0.5f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AbmBuilding* abm = Building(false, {0, 0, 0}, 2.5f);
        Battle();
        RocketFlight* rocket = Launch(c.side, c.point);
        EXPECT_EQ(rocket->isTarget, c.taken);
        EXPECT_EQ(abm->CurrentCharge(), c.taken ? 0 : 1);
        Frames(28);
        EXPECT_EQ(Missiles(), 0u) << "the interceptor waits 0.95 s";
        Frames(1);
        EXPECT_EQ(Missiles(), c.taken ? 1u : 0u);
        Reset();
    }
}

TEST_F(Abm, OnlyTheFirstListenerTakesARocketAndChargesAreRefilledPerBattle) {
    AbmBuilding* first = Building(false, {0, 0, 0}, 2, 2);
    AbmBuilding* second = Building(false, {0.5f, 0, 0}, 2, 1);
    EXPECT_EQ(first->CurrentCharge(), 0) << "no charge before the first battle";
    Battle();
    Launch(true, {0, 0, 0});
    EXPECT_EQ(first->CurrentCharge(), 1);
    EXPECT_EQ(second->CurrentCharge(), 1);
    Launch(true, {0, 0, 0});
    Launch(true, {0, 0, 0});
    RocketFlight* through = Launch(true, {0, 0, 0});
    EXPECT_EQ(first->CurrentCharge(), 0);
    EXPECT_EQ(second->CurrentCharge(), 0);
    EXPECT_FALSE(through->isTarget) << "with every charge spent the rocket flies on";

    // The next battle refills the charge; nothing is carried over or added.
    Battle();
    EXPECT_EQ(first->CurrentCharge(), 2);
    EXPECT_EQ(second->CurrentCharge(), 1);
    Launch(true, {0, 0, 0});
    Battle();
    EXPECT_EQ(first->CurrentCharge(), 2);
    // A building raised during a battle waits for the next one.
    AbmBuilding* late = Building(false, {0, 0, 0});
    EXPECT_EQ(late->CurrentCharge(), 0);
}

TEST_F(Abm, ABuildingDestroyedDuringItsDelayLaunchesNothingAndTheRocketStaysTaken) {
    AbmBuilding* first = Building(false, {0, 0, 0});
    AbmBuilding* second = Building(false, {0.5f, 0, 0});
    Battle();
    RocketFlight* rocket = Launch(true, {0, 0, 0});
    Frames(10);
    Engine::Destroy(&first->GetSceneObject());
    Frames(40);
    EXPECT_EQ(Missiles(), 0u);
    EXPECT_TRUE(rocket->isTarget);
    EXPECT_EQ(second->CurrentCharge(), 1);
    EXPECT_TRUE(finishes.empty());
}

TEST_F(Abm, TheInterceptorClosesInAndFinishesBurstPublishDestroy) {
    struct Case {
        float radius;
        int frames; // from the launch to the interception
    } cases[] = {
        {0, 29 + 29}, // only when its progress reaches 1
        {100, 29},    // at once, on its first step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        missile->GetComponent<AbmMissile>()->radius = c.radius;
        Building(false, {0, 0, 0});
        Battle();
        RocketFlight* rocket = Launch(true, {0, 0, 0});
        Engine::Ref<Engine::SceneObject> rocketObject = &rocket->GetSceneObject();
        std::vector<float> distances;
        for (int f = 1; f < c.frames; ++f) {
            Frames(1);
            if (auto* m = Engine::FindObjectOfType<AbmMissile>())
                distances.push_back(glm::distance(m->GetTransform().Position(), rocket->GetTransform().Position()));
        }
        EXPECT_TRUE(finishes.empty());
        Frames(1);
        ASSERT_EQ(finishes.size(), 1u);
        EXPECT_EQ(finishes[0], rocket);
        EXPECT_FALSE(rocketObject);
        EXPECT_EQ(Missiles(), 0u);
        Engine::SceneObject* burst = Engine::Find("Burst");
        ASSERT_NE(burst, nullptr) << "the burst outlives the interceptor";
        EXPECT_EQ(burst->Parent(), nullptr);
        // Closing in all the way, a little more each frame.
        for (size_t i = 1; i < distances.size(); ++i) EXPECT_LT(distances[i], distances[i - 1]);
        Frames(60);
        EXPECT_EQ(finishes.size(), 1u);
        Reset();
    }
}

// The interceptor and the impact may end a rocket in the same frame: whichever comes first ends
// it, and the rocket is published and destroyed once.
TEST_F(Abm, AnInterceptorReachingARocketAsItStrikesEndsItOnce) {
    struct Case {
        double frame;   // seconds
        bool struck;    // the impact came first
        bool sameFrame; // the interceptor arrived in the frame of the impact
    } cases[] = {
        {0.1, true, true},    // both end in frame 20, the older flight first
        {0.25, false, false}, // the interceptor at frame 8, the impact would be at 9
        {1.0 / 30, true, true},
    };
    auto& rocket = Template<RocketFlight>("Flying Rocket");
    rocket.AddComponent<RocketBang>()->bangRadius = 1;
    missile->GetComponent<AbmMissile>()->radius = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        runtime.SetClock(std::make_unique<Engine::FixedClock>(c.frame));
        int blasts = 0;
        auto blast = EventRepository::BuildingDestroyed().Add([&](BaseBuilding*, bool) { ++blasts; });
        Building(false, {0, 0, -1.2f});
        auto* hq = Object("Headquarters");
        hq->GetTransform().SetPosition({0, 0, 0.5f});
        hq->AddComponent<HeadquartersBuilding>()->isPlayer = false;
        Battle();
        target->GetTransform().SetPosition({0, 0, 0.5f});
        RocketFlight* flight = RocketFlight::Launch(rocket, {0, 0, -7}, {0, 0, 0.5f}, true);
        EventRepository::RocketStarted().Raise(flight, &target->GetTransform(), true);
        ASSERT_TRUE(flight->isTarget);
        int64_t ended = -1, missileGone = -1;
        for (int f = 0; f < 200 && (ended < 0 || missileGone < 0); ++f) {
            Frames(1);
            if (ended < 0 && !finishes.empty()) ended = runtime.time.frameCount;
            if (missileGone < 0 && ended >= 0 && Missiles() == 0) missileGone = runtime.time.frameCount;
        }
        Frames(10);
        EXPECT_EQ(finishes.size(), 1u);
        EXPECT_EQ(blasts, c.struck ? 1 : 0);
        if (c.struck) {
            EXPECT_EQ(missileGone == ended, c.sameFrame);
        }
        EXPECT_TRUE(Engine::FindObjectsOfType<RocketFlight>().empty());
        Reset();
    }
}

} // namespace
