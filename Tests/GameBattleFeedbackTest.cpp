// What the player sees while firing, through the shipped match scene and the real input path:
// the ring on the reticle fills over the hold time and says when a release will launch.
#include "App/InputScriptFeeder.h"
#include "Engine/Assets/AssetLibrary.h"
#include "Engine/Random/Random.h"
#include "Game/Ui/Weapon/HoldRing.h"
#include "Game/Weapons/PlayerShooter.h"
#include "GameTestKit.h"
#include <cmath>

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
