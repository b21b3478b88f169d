// A rocket from launch to impact: the arc's timing, the blast, land and sea, wrecks.
#include "Engine/Assets/AssetLibrary.h"
#include "Engine/Assets/Template.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Render/ParticleSystem.h"
#include "Game/Buildings/BaseBuilding.h"
#include "Game/Buildings/DestroyedBuilding.h"
#include "Game/Buildings/HeadquartersBuilding.h"
#include "Game/Islands/IslandPart.h"
#include "Game/Weapons/RocketBang.h"
#include "Game/Weapons/RocketBangVfx.h"
#include "Game/Weapons/RocketFlight.h"
#include "GameTestKit.h"
#include <cmath>

using namespace Game;

namespace {

// Launches rockets from a small template built in code and steps the scene frame by frame to check
// their flight and impact. Two listeners turn destroyed buildings and finished rockets into
// strings in a shared event list, and add an extra string when something happened in the wrong
// order. A test that compares the whole list therefore checks order, number and absence of
// duplicates together. Most tests place buildings or an island, launch, run past the impact, then
// look at what is left in the scene. One test wrecks a building without a rocket, and the last one
// flies the rocket from the shipped assets.
class RocketFlightTest : public GameTest::RuntimeFixture {
protected:
    RocketFlightTest() {
        auto& root = Template<RocketFlight>("Rocket");
        auto* flight = root.GetComponent<RocketFlight>();
        // The curve falls from 1 at the start to 0 at the end, so with a factor of 2 the height is
        // (1 - t) * 2: 2 at launch, 1 half way, 0 at the target.
        flight->curve = Engine::AnimationCurve::Linear(0, 1, 1, 0);
        flight->yFactor = 2;
        flight->angle = -40;
        root.AddComponent<RocketBang>()->bangRadius = 1;
        auto* vfx = root.AddComponent<RocketBangVfx>();
        auto* views = root.AddChild(std::make_unique<Engine::SceneObject>("Views"));
        flight->viewsRoot = views;
        vfx->bangVfx = root.AddChild(std::make_unique<Engine::SceneObject>("Bang"));
        vfx->bangVfx->SetActive(false);
        vfx->waterBangVfx = root.AddChild(std::make_unique<Engine::SceneObject>("Splash"));
        vfx->waterBangVfx->SetActive(false);
        vfx->fireEarth = &Template<Engine::BoxCollider>("Burnt Ground");
        flight->visibleArea = &Template<Engine::BoxCollider>("Landing Area");
        rocket = &root;
        // Registered before any test body runs. The check for a wreck and for the landing area
        // happens inside the callback, since both may exist by the end of the same frame and the
        // order could no longer be told.
        listeners.push_back(EventRepository::BuildingDestroyed().Add([this](BaseBuilding* b, bool) {
            if (Engine::FindObjectOfType<DestroyedBuilding>()) events.push_back("wreck before announcement");
            events.push_back("destroyed " + b->Name());
            if (Engine::Find("Landing Area")) events.push_back("area before blast");
        }));
        // The landing area must already exist when the finish is announced, and the rocket must
        // not yet be marked for destruction, so a listener can still use the pointer it is handed.
        listeners.push_back(EventRepository::RocketFinished().Add([this](RocketFlight* r) {
            events.push_back(Engine::Find("Landing Area") ? "finished after area" : "finished");
            if (r->GetSceneObject().IsDestroyRequested()) events.push_back("destroyed before finish");
        }));
    }

    BaseBuilding* Building(const std::string& name, bool isPlayer, glm::vec3 at, bool headquarters = false) {
        auto* o = Object(name);
        o->GetTransform().SetPosition(at);
        BaseBuilding* b = headquarters ? static_cast<BaseBuilding*>(o->AddComponent<HeadquartersBuilding>())
                                       : o->AddComponent<BaseBuilding>();
        b->isPlayer = isPlayer;
        return b;
    }
    // The box is 4 by 1 by 4, so an island placed at y -0.5 has its top at height 0 and covers x
    // and z from -2 to 2. A point at x 6 is open sea.
    void Island(glm::vec3 at) {
        auto* island = Object("Island");
        island->GetTransform().SetPosition(at);
        Add<Engine::BoxCollider>(island, [](auto& c) { c.size = {4, 1, 4}; });
        island->AddComponent<IslandPart>();
    }
    RocketFlight* Launch(glm::vec3 from, glm::vec3 to, bool isPlayer) {
        return RocketFlight::Launch(*rocket, from, to, isPlayer);
    }
    // Looks at root objects alone and skips those already marked for destruction. An effect that
    // was a child of the rocket is counted once it stands in the scene by itself.
    int Count(const std::string& name) {
        int n = 0;
        for (auto& r : Scene().Roots()) n += r->Name() == name && !r->IsDestroyRequested();
        return n;
    }

    Engine::SceneObject* rocket = nullptr;
    std::vector<std::string> events;
    // Declared after the event list, so the connections are destroyed before the strings that
    // their callbacks append to.
    std::vector<Engine::Connection> listeners;
};

TEST_F(RocketFlightTest, ArcTimingAndImpactOrder) {
    const float d = 1.0f / 30;
    // Gives the building a wreck, so the listener's check that none exists yet at the announcement
    // has something to catch.
    Building("Target", false, {0, 0, 3})->destroyedBuilding = &Template<DestroyedBuilding>("Wreck");
    // From a barrel above the ground: the arc's heights are its own, not added to the launch height.
    RocketFlight* r = Launch({0, 1, -3}, {0, 0, 3}, true);
    // The rocket is destroyed during this test, so its end is read through this reference, which
    // turns empty, and not through the raw pointer.
    Engine::Ref<RocketFlight> ref = r;
    // The launch frame: progress 0, on the arc's start height, nose up by `angle`, turned to the target.
    EXPECT_FLOAT_EQ(r->Progress(), 0);
    EXPECT_NEAR(r->GetTransform().Position().y, 2, 1e-5);
    EXPECT_NEAR(r->GetTransform().Forward().y, std::sin(glm::radians(40.0f)), 1e-4);
    EXPECT_NEAR(r->GetTransform().Forward().x, 0, 1e-4);

    const int arrival = 57; // 1.9 s at 30 frames a second
    // Progress is elapsed time divided by FlightSpeed, which thus acts as a duration in seconds.
    // With a flight of 1.9 s, frame 19 gives t = 1/3: z is -1, the height 1.33 and the nose about
    // 13 degrees up.
    for (int k = 1; k < arrival; ++k) {
        Frames(1);
        ASSERT_NEAR(r->Progress(), k * d / RocketFlight::FlightSpeed, 1e-4) << k;
        float t = r->Progress();
        ASSERT_NEAR(r->GetTransform().Position().z, -3 + 6 * t, 1e-4) << k;
        ASSERT_NEAR(r->GetTransform().Position().y, (1 - t) * 2, 1e-4) << k; // absolute height
        // The nose turns from 40 degrees up to 40 down as the rocket flies.
        ASSERT_NEAR(r->GetTransform().Forward().y, std::sin(glm::radians(40 - 80 * t)), 1e-3) << k;
    }
    Frames(1); // arrives, exactly on the point, and waits one frame
    EXPECT_GE(r->Progress(), 1);
    // Compared without a tolerance: the last step has to put the rocket on the target itself, not
    // on a point computed from a progress that may have run past 1.
    EXPECT_EQ(r->GetTransform().Position(), glm::vec3(0, 0, 3));
    EXPECT_TRUE(events.empty());
    // One vibration has been recorded by the time of arrival. The other two belong to the strike a
    // frame later, so the blast must not be felt early.
    EXPECT_EQ(vibrator->vibrations, std::vector<int64_t>{150});
    Frames(1);
    // The exact match also proves that none of the listeners' wrong-order strings was added.
    EXPECT_EQ(events, (std::vector<std::string>{"destroyed Target", "finished after area"}));
    EXPECT_EQ(vibrator->vibrations, (std::vector<int64_t>{150, 700, 350}));
    EXPECT_FALSE(ref); // gone at the end of the impact frame
    // The landing area stays in the scene after the rocket that made it has gone.
    EXPECT_EQ(Count("Landing Area"), 1);
}

// Only the opponent's losses shake the phone: a building of the player's lost to an opponent's
// rocket is felt by nothing (the opponent's launches and landings neither).
TEST_F(RocketFlightTest, ThePlayersOwnLossIsNotFelt) {
    Building("Mine", true, {0, 0, 0});
    Launch({0, 0, 4}, {0, 0, 0}, false);
    // Arrival takes 57 frames and the strike one more, so 80 frames leave room to spare. The other
    // tests that wait 80 frames rely on the same sum.
    Frames(80);
    // Shows that the hit took place; without it the empty vibration list would also pass for a
    // rocket that missed.
    EXPECT_EQ(Engine::Find("Mine"), nullptr);
    EXPECT_TRUE(vibrator->vibrations.empty());
}

TEST_F(RocketFlightTest, BlastReachesTheOtherSideWithinTheRadiusInTheGroundPlane) {
    struct Case {
        const char* what;
        glm::vec3 at;
        bool isPlayer;
        bool destroyed;
    };
    // Distance is measured in x and z with a radius of 1, the bound included. The first case is
    // exactly 1 away despite its height of 5; the diagonal one is sqrt(0.49 + 0.49), about 0.99,
    // and its height of -2 does not count.
    const Case cases[] = {
        {"on the bound, high up", {1, 5, 0}, false, true},
        {"just outside", {0, 0, 1.001f}, false, false},
        {"own side, on the point", {0, 0, 0}, true, false},
        {"diagonal inside", {0.7f, -2, 0.7f}, false, true},
    };
    for (const Case& c : cases) Building(c.what, c.isPlayer, c.at);
    Launch({0, 0, -4}, {0, 0, 0}, true);
    Frames(80);
    std::vector<std::string> expected;
    for (const Case& c : cases)
        if (c.destroyed) expected.push_back(std::string("destroyed ") + c.what);
    expected.push_back("finished after area");
    EXPECT_EQ(events, expected); // one announcement each, in the order of the scene search
    for (const Case& c : cases) EXPECT_EQ(Engine::Find(c.what) == nullptr, c.destroyed) << c.what;
}

TEST_F(RocketFlightTest, LandShowsFireAndBurnsTheGroundWaterOnlySplashes) {
    Island({0, -0.5f, 0});
    Launch({0, 0, -4}, {0, 0, 0}, false);
    // Lands 6 along x, beyond the island's edge at 2, in the same frame as the first rocket, so
    // the two outcomes must not mix.
    Launch({0, 0, -4}, {6, 0, 0}, false);
    Frames(80);
    // Asserted, because the lines below use the found objects without a null check.
    ASSERT_EQ(Count("Bang"), 1);
    ASSERT_EQ(Count("Splash"), 1);
    EXPECT_EQ(Engine::Find("Bang")->GetTransform().Position(), glm::vec3(0, 0, 0));
    EXPECT_EQ(Engine::Find("Splash")->GetTransform().Position(), glm::vec3(6, 0, 0));
    // Two rockets landed but just one patch is burnt, at the point on land.
    EXPECT_EQ(Count("Burnt Ground"), 1);
    EXPECT_EQ(Engine::Find("Burnt Ground")->GetTransform().Position(), glm::vec3(0, 0, 0));
    // The ray reaches 5 below the point; the island part must be on the object it hits itself.
    EXPECT_TRUE(RocketBangVfx::IsIsland({1.9f, 4.9f, 0}));
    EXPECT_FALSE(RocketBangVfx::IsIsland({0, 5.6f, 0}));
    // The deck has the collider and its parent has the island part, so the ray hits an object
    // without one. The search must not climb to the parent.
    auto* raft = Object("Raft");
    raft->AddComponent<IslandPart>();
    Object("Deck", raft)->AddComponent<Engine::BoxCollider>();
    raft->GetTransform().SetPosition({10, 0, 0});
    Frames(1);
    EXPECT_FALSE(RocketBangVfx::IsIsland({10, 0, 0}));
    EXPECT_TRUE(vibrator->vibrations.empty()); // the opponent's rockets never vibrate
}

// The landing is logged before the losses it causes are announced, since one of them may end the match.
TEST_F(RocketFlightTest, LandingIsLoggedBeforeItsBlast) {
    Island({0, -0.5f, 0});
    Building("Target", false, {0, 0, 0});
    Building("Raft", false, {6, 0, 0});
    std::vector<std::string> lastLine;
    // Takes the newest log line at the moment of each loss. The line already gives the number
    // destroyed, so the losses have to be counted before the first is announced.
    auto heard = EventRepository::BuildingDestroyed().Add(
        [&](BaseBuilding*, bool) { lastLine.push_back(runtime.log.Captured().back()); });
    Launch({0, 0, -4}, {0, 0, 0}, true);
    Launch({0, 0, -4}, {6, 0, 0}, true);
    Frames(80);
    EXPECT_EQ(lastLine, (std::vector<std::string>{"Rocket: player landed at (0.00, 0.00) on land, destroyed 1",
                                                  "Rocket: player landed at (6.00, 0.00) in the sea, destroyed 1"}));
}

TEST_F(RocketFlightTest, OpponentRocketShowsFromHalfWay) {
    RocketFlight* r = Launch({0, 0, -4}, {0, 0, 0}, false);
    auto* views = r->viewsRoot.Get();
    // At 57 frames a flight, frame 28 is at 0.491 and still hidden, and frame 29 at 0.509 is the
    // first to show.
    while (r->Progress() < 0.5f) {
        EXPECT_FALSE(views->ActiveSelf()) << r->Progress();
        Frames(1);
    }
    EXPECT_TRUE(views->ActiveSelf());
    // The player's own rocket is visible from the moment of launch.
    EXPECT_TRUE(Launch({0, 0, -4}, {0, 0, 0}, true)->viewsRoot->ActiveSelf());
}

TEST_F(RocketFlightTest, TwoRocketsOnOneBuildingInOneFrameDestroyItOnce) {
    Building("Headquarters", false, {0, 0, 0}, true);
    Launch({0, 0, -4}, {0, 0, 0}, true);
    // Launched in the same frame as the first, so both strike together, and 0.2 from the building
    // is well inside the radius. The second must pass over a building already lost yet still
    // finish.
    Launch({1, 0, -4}, {0.2f, 0, 0}, true);
    Frames(80);
    EXPECT_EQ(events,
              (std::vector<std::string>{"destroyed Headquarters", "finished after area", "finished after area"}));
}

TEST_F(RocketFlightTest, ARocketClaimedBeforeItsImpactStrikesNothing) {
    Building("Target", false, {0, 0, 0});
    RocketFlight* r = Launch({0, 0, -4}, {0, 0, 0}, true);
    while (r->Progress() < 1) Frames(1);
    // The first call claims the rocket and returns true, a later one returns false. A claimed
    // rocket leaves no landing area and announces neither a loss nor a finish.
    EXPECT_TRUE(r->Finish()); // an interceptor reached it in the frame before the strike
    EXPECT_FALSE(r->Finish());
    Frames(1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Count("Landing Area"), 0);
    EXPECT_NE(Engine::Find("Target"), nullptr);
}

TEST_F(RocketFlightTest, WreckHoldsStillThenFallsThenLeavesBurntGround) {
    Island({0, -0.5f, 0});
    auto& wreck = Template<DestroyedBuilding>("Wreck");
    auto* piece = wreck.AddChild(std::make_unique<Engine::SceneObject>("Piece"));
    piece->GetTransform().SetLocalPosition({0, 1, 0});
    piece->AddComponent<Engine::BoxCollider>()->size = glm::vec3(0.2f);
    auto* rb = piece->AddComponent<Engine::Rigidbody>();
    // The piece starts kinematic and without gravity, so it hangs at height 1 until the wreck
    // releases it.
    rb->isKinematic = true;
    rb->useGravity = false;
    auto* w = wreck.GetComponent<DestroyedBuilding>();
    w->duration = 1;
    // This names the template's own body. The copy's piece can fall only if the copied list leads
    // to the copy's body.
    w->_rbs = {rb};
    w->fireEarthPrefab = &Template<Engine::BoxCollider>("Burnt Ground");
    BaseBuilding* b = Building("Launcher", false, {0, 0, 0});
    b->destroyedBuilding = &wreck;
    b->Destroy();
    Frames(1);
    auto* copy = Engine::Find("Wreck/Piece");
    ASSERT_NE(copy, nullptr);
    // With the frame above this makes 26 frames, 0.87 s, short of the duration of 1. The next
    // checks come at 38 frames, 1.27 s, and at 63 frames, 2.1 s.
    Frames(25); // still holding
    EXPECT_FLOAT_EQ(copy->GetTransform().Position().y, 1);
    Frames(12); // released: falling
    EXPECT_LT(copy->GetTransform().Position().y, 0.95f);
    // The ground is not burnt while the pieces fall; the patch is there once the wreck has gone.
    EXPECT_EQ(Count("Burnt Ground"), 0);
    Frames(25);
    EXPECT_EQ(Engine::Find("Wreck"), nullptr);
    EXPECT_EQ(Count("Burnt Ground"), 1);
}

TEST_F(RocketFlightTest, ShippedRocketSplashesAndItsEffectGoesAway) {
    auto& assets = runtime.Global<Engine::AssetLibrary>();
    assets.SetRoot(SKYSALVO_SOURCE_ASSETS);
    auto shipped = assets.Load<Engine::Template>("Rocket");
    RocketFlight* r = RocketFlight::Launch(*shipped->root, {0, 0, -7}, {0, 0, 0}, true);
    ASSERT_NE(r, nullptr);
    float highest = 0;
    // The raw pointer is read only while the reference is still set. The loop ends in the frame
    // that destroys the rocket.
    for (Engine::Ref<RocketFlight> alive = r; alive;) {
        highest = std::max(highest, r->GetTransform().Position().y);
        Frames(1);
    }
    // Launch and target are both at height 0, so a peak above 1 comes from the shipped arc itself.
    EXPECT_GT(highest, 1.0f);
    // The scene has no island, so this landing is in the sea.
    ASSERT_EQ(Count("Splash"), 1);
    Frames(2);
    size_t particles = 0;
    for (auto* ps : Engine::Find("Splash")->GetComponentsInChildren<Engine::ParticleSystem>())
        particles += ps->ParticleCount();
    EXPECT_GT(particles, 20u) << "the splash shows";
    // About three seconds of frames, after which the splash has removed itself while the landing
    // area remains.
    Frames(int(3 / (1.0f / 30)));
    EXPECT_EQ(Count("Splash"), 0);
    EXPECT_EQ(Count("Landing Area"), 1);
}

} // namespace
