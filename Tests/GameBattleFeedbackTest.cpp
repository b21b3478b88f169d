// What the player sees in a battle, through the shipped match scene and the real input path: the
// ring on the reticle fills over the hold time and says when a release will launch, and the
// opponent's rockets are marked where they will come down once they show, and an interception
// says so.
#include "App/AppOptions.h"
#include "App/GameSetup.h"
#include "App/InputScriptFeeder.h"
#include "App/MatchTools.h"
#include "Engine/Assets/AssetLibrary.h"
#include "Engine/Random/Random.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Ui/Text.h"
#include "Engine/Ui/UiRect.h"
#include "Game/Buildings/AbmBuilding.h"
#include "Game/Buildings/BaseBuilding.h"
#include "Game/Buildings/EnemyBuildingVisibleState.h"
#include "Game/Ui/Hints/InterceptedUi.h"
#include "Game/Ui/Hints/RevealedMarkersUi.h"
#include "Game/Ui/Weapon/HoldRing.h"
#include "Game/Vfxs/LandingWarning.h"
#include "Game/Weapons/PlayerShooter.h"
#include "Game/Weapons/RocketFlight.h"
#include "GameTestKit.h"
#include <cmath>
#include <regex>

using namespace Game;
using S = GameProcessStateEnum;

namespace {

class BattleFeedback : public GameTest::RuntimeFixture, public ::testing::WithParamInterface<double> {
protected:
    void StartBattle(double dt) {
        Engine::Random::Seed(1);
        runtime.SetClock(std::make_unique<Engine::FixedClock>(dt));
        auto& assets = runtime.Global<Engine::AssetLibrary>();
        assets.SetRoot(SKYSALVO_SOURCE_ASSETS);
        runtime.SetSceneList(assets.SceneList());
        auto& feeder = App::InputScriptFeeder::AddTo(runtime, std::string(SKYSALVO_TESTS_DIR) + "/data/opening.input");
        runtime.LoadSceneNow(0);
        for (int i = 0; i < 20000 && !feeder.Finished(); ++i) Frames(1);
        Frames(5);
    }
    // The angle the drawn arc covers, as a part of the whole turn.
    static float DrawnFill(const Engine::SceneObject& ring) {
        auto* filter = ring.GetComponent<Engine::MeshFilter>();
        if (!filter || !filter->mesh || filter->mesh->indices.empty()) return 0;
        return float(filter->mesh->TriangleCount()) / (4.0f * HoldRing::segments);
    }
};

// At the frame rates a phone may run at.
TEST_P(BattleFeedback, TheRingFillsOverTheHoldTimeAndShowsWhenArmed) {
    const double dt = GetParam();
    {
        StartBattle(dt);
        ASSERT_EQ(Phase().CurrentGameProcessState(), S::Battle);
        auto* shooter = Engine::FindObjectOfType<PlayerShooter>();
        ASSERT_TRUE(shooter && shooter->view);
        auto* ring = shooter->view->GetComponentInChildren<HoldRing>(true);
        ASSERT_TRUE(ring);
        const glm::vec2 at(400, 700);
        runtime.input.Queue({Engine::PointerEvent::Type::Down, at});
        bool sawPart = false;
        for (int i = 0; i < int(std::ceil(0.5 / dt)); ++i) {
            Frames(1);
            const float expected = std::min(1.0f, shooter->HoldTime() / shooter->shootDelay);
            EXPECT_NEAR(ring->Fill(), expected, 1.0f / HoldRing::segments + 1e-4f) << "held " << shooter->HoldTime();
            EXPECT_NEAR(DrawnFill(ring->GetSceneObject()), ring->Fill(), 1e-4f);
            EXPECT_EQ(ring->Armed(), shooter->HoldTime() > shooter->shootDelay);
            if (!ring->Armed()) {
                EXPECT_LT(ring->Fill(), 1.0f) << "whole before a release would launch";
            }
            sawPart = sawPart || (ring->Fill() > 0.05f && ring->Fill() < 0.95f);
            EXPECT_EQ(ring->meshRenderer->color, ring->Armed() ? ring->armedColor : ring->chargingColor);
        }
        EXPECT_TRUE(ring->Armed());
        if (dt < 0.1) {
            EXPECT_TRUE(sawPart) << "the ring should be seen part-filled";
        }
        runtime.input.Queue({Engine::PointerEvent::Type::Up, at});
        Frames(2);
        EXPECT_FALSE(ring->GetSceneObject().ActiveInHierarchy()) << "the reticle hides on release";
        // The opening's one launcher has fired: a new hold shows no ring, full or not.
        runtime.input.Queue({Engine::PointerEvent::Type::Down, at});
        Frames(3);
        EXPECT_FALSE(ring->GetSceneObject().ActiveInHierarchy());
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, BattleFeedback, ::testing::Values(1.0 / 60, 1.0 / 30, 0.1));

} // namespace

namespace {

// The opponent's first shot of the first round: no mark while it is hidden, one where it will come
// down from the moment it shows, none once it is down.
TEST(LandingWarnings, MarkWhereTheOpponentsVisibleRocketWillComeDown) {
    Engine::Runtime runtime;
    runtime.MakeCurrent();
    runtime.log.Capture(true);
    Engine::Random::Seed(1);
    runtime.SetClock(std::make_unique<Engine::FixedClock>(1.0 / 30.0));
    auto& assets = runtime.Global<Engine::AssetLibrary>();
    assets.SetRoot(SKYSALVO_SOURCE_ASSETS);
    runtime.SetSceneList(assets.SceneList());
    App::InputScriptFeeder::AddTo(runtime, std::string(SKYSALVO_TESTS_DIR) + "/data/first-round.input");
    runtime.LoadSceneNow(0);
    RocketFlight* seen = nullptr;
    bool markedWhileHidden = false, markedWhileShown = false, markedAfter = false;
    auto* warnings = Engine::FindObjectOfType<LandingWarning>();
    ASSERT_TRUE(warnings);
    for (int f = 0; f < 900; ++f) {
        runtime.Frame();
        RocketFlight* opponent = nullptr;
        for (auto* r : Engine::FindObjectsOfType<RocketFlight>())
            if (!r->IsPlayer()) opponent = r;
        if (opponent) seen = opponent;
        if (opponent && opponent->Progress() < warnings->showFrom) markedWhileHidden |= warnings->Shown() > 0;
        if (opponent && opponent->Progress() > warnings->showFrom + 0.05f) {
            ASSERT_EQ(warnings->Shown(), 1u);
            markedWhileShown = true;
            // Where the log says the shot was aimed.
            glm::vec2 aimed(1e9f);
            const std::regex launch(R"(Rocket: opponent launched from .* at \((-?[\d.]+), (-?[\d.]+)\))");
            for (const auto& line : runtime.log.Captured())
                if (std::smatch m; std::regex_search(line, m, launch)) aimed = {std::stof(m[1]), std::stof(m[2])};
            bool atTarget = false;
            for (const auto& o : runtime.GetScene().Roots())
                if (o->Name() == "Landing Warning") {
                    const glm::vec3 p = o->GetTransform().Position();
                    atTarget |= glm::distance(glm::vec2(p.x, p.z), aimed) < 0.01f;
                }
            EXPECT_TRUE(atTarget) << "the mark stands where the rocket comes down";
        }
        if (!opponent && seen) markedAfter |= warnings->Shown() > 0;
    }
    ASSERT_TRUE(seen) << "the opponent never fired";
    EXPECT_FALSE(markedWhileHidden) << "a hidden rocket would be given away";
    EXPECT_TRUE(markedWhileShown);
    EXPECT_FALSE(markedAfter);
}

} // namespace

namespace {

// The shipped match scene with the smart bot playing seed 5, headless, keeping nothing.
void StartSmartMatch(Engine::Runtime& runtime) {
    runtime.MakeCurrent();
    runtime.log.Capture(true);
    App::AppOptions o;
    o.headless = true;
    o.bot = "smart";
    o.keepNothing = true;
    o.seed = 5;
    o.assetsDir = SKYSALVO_SOURCE_ASSETS;
    App::SetUpGame(runtime, o);
    App::AddMatchTools(runtime, o);
    runtime.LoadSceneNow(0);
}

// A shield's interception in a smart bot's match says so where the rocket died, for a moment.
TEST(InterceptionWord, ShowsWhereTheRocketIsShotDownThenGoes) {
    Engine::Runtime runtime;
    StartSmartMatch(runtime);
    glm::vec3 diedAt(0);
    bool intercepted = false;
    auto finished = EventRepository::RocketFinished().Add([&](RocketFlight* r) {
        if (r && !r->Landed() && !intercepted) {
            intercepted = true;
            diedAt = r->GetTransform().Position();
        }
    });
    for (int f = 0; f < 20000 && !intercepted; ++f) runtime.Frame();
    ASSERT_TRUE(intercepted) << "no interception in the match";
    auto* word = Engine::FindObjectOfType<InterceptedUi>();
    ASSERT_TRUE(word && word->Showing());
    ASSERT_TRUE(word->view->ActiveSelf());
    const glm::vec3 screen = Engine::Camera::Main()->WorldToScreenPoint(diedAt);
    EXPECT_NEAR(word->view->GetTransform().Position().x, screen.x, 1.0f);
    EXPECT_GT(word->view->GetComponent<Engine::UiRect>()->ScreenRect().min.y, screen.y) << "the word hides the burst";

    // The burst where the rocket died, and the interceptor's trail back towards its building.
    runtime.Frame();
    Engine::SceneObject* burst = Engine::Find("Burst");
    ASSERT_TRUE(burst && burst->ActiveInHierarchy()) << "no burst";
    EXPECT_LT(glm::distance(burst->GetTransform().Position(), diedAt), 0.6f);
    EXPECT_GT(burst->GetComponent<Engine::ParticleSystem>()->ParticleCount(), 10u);
    Engine::SceneObject* trail = Engine::Find("Burst/Trail");
    ASSERT_NE(trail, nullptr) << "the trail went with the interceptor";
    auto& smoke = trail->GetComponent<Engine::ParticleSystem>()->Particles();
    ASSERT_GT(smoke.size(), 10u);
    float nearestShield = 1e9f, trailReach = 0;
    for (auto* shield : Engine::FindObjectsOfType<AbmBuilding>())
        nearestShield = std::min(nearestShield, glm::distance(shield->GetTransform().Position(), diedAt));
    for (const auto& p : smoke) trailReach = std::max(trailReach, glm::distance(p.position, diedAt));
    EXPECT_GT(trailReach, 0.5f * nearestShield) << "the trail does not reach back towards the shield";
    EXPECT_EQ(word->view->GetComponentInChildren<Engine::Text>()->GetText(), "INTERCEPTED");
    for (double until = runtime.time.time + word->showTime + 0.1; runtime.time.time < until;) runtime.Frame();
    EXPECT_FALSE(word->view->ActiveSelf()) << "gone after its moment";
}

// Every opponent building the player has uncovered, and only those still standing, carries a pin
// in the interface over it, where no cloud can hide it.
TEST(RevealedMarkers, PinEveryUncoveredStandingOpponentBuilding) {
    Engine::Runtime runtime;
    StartSmartMatch(runtime);
    auto revealed = [] {
        std::vector<BaseBuilding*> out;
        for (auto* b : Engine::FindObjectsOfType<BaseBuilding>()) {
            auto* seen = b->GetComponent<EnemyBuildingVisibleState>();
            if (!b->isPlayer && !b->IsDestroyed() && seen && seen->IsVisible()) out.push_back(b);
        }
        return out;
    };
    bool sawOne = false;
    for (int f = 0; f < 2400; ++f) { // the first match, before the next level's scene
        runtime.Frame();
        auto* markers = Engine::FindObjectOfType<RevealedMarkersUi>();
        ASSERT_NE(markers, nullptr);
        const auto shown = revealed();
        ASSERT_EQ(markers->Shown(), shown.size()) << "frame " << f;
        sawOne = sawOne || !shown.empty();
        if (shown.empty() || f % 30) continue;
        // Each building has its pin just above it on the screen.
        std::vector<glm::vec2> pins;
        for (size_t i = 0; i < markers->GetTransform().ChildCount(); ++i) {
            auto& pin = markers->GetTransform().GetChild(i)->GetSceneObject();
            if (pin.ActiveSelf()) pins.push_back(glm::vec2(pin.GetTransform().Position()));
        }
        ASSERT_EQ(pins.size(), shown.size());
        for (auto* b : shown) {
            const glm::vec2 at(Engine::Camera::Main()->WorldToScreenPoint(b->GetTransform().Position()));
            bool pinned = false;
            for (glm::vec2 p : pins) pinned = pinned || (std::abs(p.x - at.x) < 1 && p.y > at.y && p.y < at.y + 200);
            EXPECT_TRUE(pinned) << b->GetSceneObject().Name() << " has no pin over it";
        }
    }
    EXPECT_TRUE(sawOne) << "nothing was uncovered in the match";
}

} // namespace
