// The player's side of a battle: aiming, holding, launching, readiness and the end of a round.
#include "Engine/Animation/Animator.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/LineRenderer.h"
#include "Game/Buildings/RocketBuilding.h"
#include "Game/Buildings/RocketBuildingAnimations.h"
#include "Game/Characters/BaseResources.h"
#include "Game/Games/BattleStateProcess.h"
#include "Game/Inputs/WeaponTargetInput.h"
#include "Game/Weapons/PlayerShooter.h"
#include "Game/Weapons/RocketFlight.h"
#include "Game/Weapons/WeaponAimTrack.h"
#include "GameTestKit.h"
#include <set>

using namespace Game;
using S = GameProcessStateEnum;
using Engine::PointerEvent;

namespace {

// A camera straight above the origin: 128 screen pixels per world unit, the screen centre over
// (0, 0), screen up along +z.
class Battle : public GameTest::RuntimeFixture {
protected:
    // The camera's orthographicSize of 5 shows 2 * 5 = 10 world units of height, so 128 pixels per
    // unit means a view 1280 pixels high with its middle at 640. Change the two together, or the
    // drag distances computed from this constant no longer match the world.
    static constexpr float pixelsPerUnit = 128;

    Battle() {
        auto* cam = Object("Camera");
        cam->GetTransform().SetPosition({0, 20, 0});
        cam->GetTransform().SetEulerAngles({90, 0, 0});
        cam->AddComponent<Engine::Camera>()->orthographicSize = 5;
        Object("Game")->AddComponent<GameProcess>();

        auto& rocket = Template<RocketFlight>("Rocket");
        rocket.GetComponent<RocketFlight>()->curve = Engine::AnimationCurve::Linear(0, 1, 1, 0);

        aim = Object("Aim Point");
        aim->GetTransform().SetPosition({0, 0, 1});
        reticle = Object("Reticle", aim);
        reticle->SetActive(false);
        auto* line = Object("Aim Line", aim);
        line->AddComponent<Engine::LineRenderer>()->SetPositionCount(5);
        // The easing rises linearly from 0.2 at the aim point to 1.2 at the launcher, which makes
        // it 0.7 halfway. The aim line test reads these three heights back.
        track = Add<WeaponAimTrack>(
            line, [](WeaponAimTrack& t) { t.easing = Engine::AnimationCurve::Linear(0, 0.2f, 1, 1.2f); });
        // Line and reticle both start hidden, so a test that finds them active knows that a press
        // has shown them.
        line->SetActive(false);
        input = aim->AddComponent<WeaponTargetInput>();
        shooter = Add<PlayerShooter>(aim, [&](PlayerShooter& s) {
            s.weaponAim = track;
            s.bulletPrefab = &rocket;
            s.view = reticle;
            s.shootDelay = 0.1f;
        });
        // The event carries the rocket and the target but not the launcher, so the handler looks
        // for a player launcher that is unready and not yet in spent. This relies on the launcher
        // being marked unready before the event is raised. A launcher made unready by hand and
        // left so would be recorded at the next shot as well.
        started = EventRepository::RocketStarted().Add([this](RocketFlight*, Engine::Transform* target, bool isPlayer) {
            EXPECT_EQ(target, &aim->GetTransform());
            EXPECT_TRUE(isPlayer);
            // The launcher spent by this shot is the one newly unready.
            for (auto* l : launchers)
                if (l->isPlayer && !l->IsShootReady() && spent.insert(l).second) shots.push_back(l->Name());
        });
        Frames(1); // TapToPlay
    }

    // Launchers made here are also listed in launchers, which the shot handler walks and
    // dereferences. A test that destroys some and fires again afterwards has to clear the list
    // first.
    RocketBuilding* Launcher(const std::string& name, bool isPlayer, glm::vec3 at) {
        auto* o = Object(name);
        o->GetTransform().SetPosition(at);
        auto* l = Add<RocketBuilding>(o, [&](RocketBuilding& b) { b.isPlayer = isPlayer; });
        launchers.push_back(l);
        return l;
    }
    // The event waits in the queue until the next frame runs. The default point is the screen
    // centre, which lies over world (0, 0).
    void Pointer(PointerEvent::Type type, glm::vec2 at = {360, 640}) { runtime.input.Queue({type, at, 0}); }
    // Press, hold for `frames` frames in all, release in the next one.
    void Hold(int frames) {
        // The press is handled in the first of the counted frames, and that frame already adds to
        // the hold. Hold(3) therefore holds for exactly three frame times, and the release frame
        // adds none of its own.
        Pointer(PointerEvent::Type::Down);
        Frames(frames);
        Pointer(PointerEvent::Type::Up);
        Frames(1);
    }
    S Current() { return Phase().CurrentGameProcessState(); }

    Engine::SceneObject* aim = nullptr;
    Engine::SceneObject* reticle = nullptr;
    WeaponAimTrack* track = nullptr;
    WeaponTargetInput* input = nullptr;
    PlayerShooter* shooter = nullptr;
    std::vector<RocketBuilding*> launchers;
    // Launchers already credited with a shot. Entries are not removed when a launcher is readied
    // again, so its name reaches shots once per test.
    std::set<RocketBuilding*> spent;
    std::vector<std::string> shots;
    // Declared after launchers, spent and shots, so it is destroyed before the containers its
    // handler uses.
    Engine::Connection started;
};

TEST_F(Battle, AReleaseFiresOnlyAfterAHoldLongerThanTheDelay) {
    Launcher("Launcher", true, {0, 0, -3});
    Phase().ApplyGameProcessState(S::Battle);
    const float d = runtime.time.deltaTime;
    // Three frames of hold, summed as the shooter sums them, is the delay exactly.
    shooter->shootDelay = d + d + d;
    struct Case {
        int frames;
        bool fires;
    };
    // The firing case has to come last: shots is not cleared between cases and the single launcher
    // is spent by it. Three frames equal the delay exactly and must not fire, which pins the
    // comparison as strictly greater.
    for (Case c : {Case{2, false}, Case{3, false}, Case{4, true}}) {
        Hold(c.frames);
        EXPECT_EQ(shots.size(), c.fires ? 1u : 0u) << c.frames << " frames";
        EXPECT_EQ(shooter->HoldTime(), 0) << "a release always starts the count again";
    }
}

// Frames without a ready launcher add nothing, and their release still ends the hold: a quick
// tap later (or the tap on the next battle button) must not fire what is left of it.
TEST_F(Battle, FramesWithoutAReadyLauncherAddNothingAndTheReleaseStillEndsTheHold) {
    auto* l = Launcher("Launcher", true, {0, 0, -3});
    Launcher("Opponent", false, {0, 0, 5}); // keeps the round open
    Phase().ApplyGameProcessState(S::Battle);
    const float d = runtime.time.deltaTime;
    Pointer(PointerEvent::Type::Down);
    Frames(2);
    EXPECT_FLOAT_EQ(shooter->HoldTime(), 2 * d);
    // With its one launcher unready the player cannot fire, so the three frames that follow must
    // leave the hold time at two frames.
    l->ApplyShootReady(false);
    Frames(3);
    EXPECT_FLOAT_EQ(shooter->HoldTime(), 2 * d);
    Pointer(PointerEvent::Type::Up);
    Frames(1);
    EXPECT_EQ(shooter->HoldTime(), 0);
    l->ApplyShootReady(true);
    // Had the earlier two frames survived the release, these two would bring the total to four,
    // and the Hold(4) below shows that four frames are enough to fire.
    Hold(2); // too short on its own
    EXPECT_TRUE(shots.empty());
    Hold(4);
    EXPECT_EQ(shots, std::vector<std::string>{"Launcher"});
}

TEST_F(Battle, TheFrontMostReadyLauncherFiresFirst) {
    Launcher("Back", true, {1, 0, -4});
    // Both front launchers stand at z = -2, closer to the opponent than Back at z = -4. Front A
    // has the lower x and was also created first, so the expected order does not tell which of the
    // two breaks the tie.
    Launcher("Front A", true, {0, 0, -2});
    Launcher("Front B", true, {2, 0, -2});
    Launcher("Opponent", false, {0, 0, 5});
    Phase().ApplyGameProcessState(S::Battle);
    // Four holds meet three launchers. The last one finds nothing ready and must add no shot,
    // while the opponent's ready launcher keeps the round from ending before it.
    for (int i = 0; i < 4; ++i) Hold(5);
    EXPECT_EQ(shots, (std::vector<std::string>{"Front A", "Front B", "Back"}));
}

TEST_F(Battle, DraggingMovesTheAimPointByTheFactorOverTheWholeSumWithinItsBounds) {
    Launcher("Launcher", true, {0, 0, -3});
    shooter->shootDelay = 100; // drags only, no shots
    Phase().ApplyGameProcessState(S::Battle);
    aim->GetTransform().SetPosition({1, 0, 1});
    Pointer(PointerEvent::Type::Down);
    Frames(1);
    // Five units along both axes carries the point well past its limits, so the position checked
    // is the upper bound itself: 2.57 in x and 1.45 in z. The move back then gives the lower
    // bounds, -2.57 and -3.5.
    Pointer(PointerEvent::Type::Move, glm::vec2(360, 640) + 5 * pixelsPerUnit);
    Frames(2);
    EXPECT_EQ(aim->GetTransform().Position(), glm::vec3(2.57f, 0, 1.45f));
    Pointer(PointerEvent::Type::Move, glm::vec2(360, 640) - 10 * pixelsPerUnit); // as far the other way
    Frames(2);
    EXPECT_EQ(aim->GetTransform().Position(), glm::vec3(-2.57f, 0, -3.5f));
    Pointer(PointerEvent::Type::Up);
    Frames(1);

    // The factor multiplies position plus movement, not the movement alone. With no movement,
    // (0.5, -1) * 2 gives (1, -2), and the height of 0.3 is dropped to 0.
    input->sensitivityFactor = 2;
    aim->GetTransform().SetPosition({0.5f, 0.3f, -1});
    Pointer(PointerEvent::Type::Down); // no movement at all
    Frames(1);
    EXPECT_EQ(aim->GetTransform().Position(), glm::vec3(1, 0, -2));
    Pointer(PointerEvent::Type::Up);
    Frames(1);
}

TEST_F(Battle, WithNothingReadyAPressNeitherMovesTheAimNorShowsTheLine) {
    auto* l = Launcher("Launcher", true, {0, 0, -3});
    // A ready opponent keeps the state at Battle. Without it the round would end, and the aim
    // point would be inactive for that reason instead of the one under test.
    Launcher("Opponent", false, {0, 0, 5});
    Phase().ApplyGameProcessState(S::Battle);
    // This must follow the switch to Battle, because entering Battle readies the launchers again.
    l->ApplyShootReady(false);
    Pointer(PointerEvent::Type::Down);
    Frames(1);
    Pointer(PointerEvent::Type::Move, {600, 900});
    Frames(2);
    EXPECT_EQ(aim->GetTransform().Position(), glm::vec3(0, 0, 1));
    EXPECT_FALSE(reticle->ActiveSelf());
    EXPECT_FALSE(track->GetSceneObject().ActiveSelf());
}

TEST_F(Battle, TheAimLineRunsFromTheAimPointToTheLauncherAtTheEasedHeights) {
    Launcher("Launcher", true, {2, 0, -3});
    Phase().ApplyGameProcessState(S::Battle);
    Pointer(PointerEvent::Type::Down);
    Frames(2);
    ASSERT_TRUE(reticle->ActiveSelf());
    ASSERT_TRUE(track->GetSceneObject().ActiveSelf());
    auto& points = track->GetComponent<Engine::LineRenderer>()->Positions();
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points.front(), glm::vec3(0, 0.2f, 1));
    EXPECT_EQ(points.back(), glm::vec3(2, 1.2f, -3));
    // Index 2 of five points is halfway: the height is 0.2 + 0.5 * 1.0 = 0.7, and x lies midway
    // between 0 and 2.
    EXPECT_FLOAT_EQ(points[2].y, 0.7f);
    EXPECT_FLOAT_EQ(points[2].x, 1);
    Pointer(PointerEvent::Type::Up);
    Frames(1);
    EXPECT_FALSE(reticle->ActiveSelf());
}

TEST_F(Battle, TheAimPointLivesOnlyInBattle) {
    Launcher("Launcher", true, {0, 0, -3});
    EXPECT_FALSE(aim->ActiveSelf());
    Phase().ApplyGameProcessState(S::Battle);
    EXPECT_TRUE(aim->ActiveSelf());
    Pointer(PointerEvent::Type::Down);
    Frames(1);
    Phase().ApplyGameProcessState(S::Build); // ends the drag under way
    Pointer(PointerEvent::Type::Move, {700, 1000});
    Frames(2);
    EXPECT_FALSE(aim->ActiveSelf());
    Phase().ApplyGameProcessState(S::Battle);
    Frames(1);
    // Neither the move sent during Build nor the press that was never released may shift the point
    // from where the fixture put it.
    EXPECT_EQ(aim->GetTransform().Position(), glm::vec3(0, 0, 1));
}

// Shown while a hold went on when the last battle ended, the aim line and reticle are put away
// when the next battle starts with no launcher of the player's to aim from.
TEST_F(Battle, WithNoLauncherAtTheBattlesStartNeitherLineNorReticleShows) {
    auto* l = Launcher("Launcher", true, {0, 0, -3});
    Launcher("Opponent", false, {0, 0, 5});
    Phase().ApplyGameProcessState(S::Battle);
    Pointer(PointerEvent::Type::Down);
    Frames(2);
    ASSERT_TRUE(reticle->ActiveSelf());
    ASSERT_TRUE(track->GetSceneObject().ActiveSelf());
    Phase().ApplyGameProcessState(S::Build);
    Pointer(PointerEvent::Type::Up);
    Frames(1);
    // The launcher is removed outright, not just made unready, and the frame after lets the
    // removal take effect before Battle begins.
    Engine::Destroy(&l->GetSceneObject());
    Frames(1);
    Phase().ApplyGameProcessState(S::Battle);
    Frames(1);
    EXPECT_FALSE(reticle->ActiveSelf());
    EXPECT_FALSE(track->GetSceneObject().ActiveSelf());
}

// When does a round end? Checked every frame while the player has nothing left to fire.
TEST_F(Battle, RoundEndsWhenNothingIsReadyAndNothingFlies) {
    struct Case {
        const char* what;
        bool playerLauncher, opponentReady, rocketInFlight, ends;
    };
    const Case cases[] = {
        {"no launchers at all", false, false, false, true},
        {"the opponent still ready", true, true, false, false},
        {"a rocket still in the air", true, false, true, false},
        {"all fired and landed", true, false, false, true},
    };
    for (const Case& c : cases) {
        for (auto* l : launchers) Engine::Destroy(&l->GetSceneObject());
        launchers.clear();
        Phase().ApplyGameProcessState(S::Build);
        Frames(1);
        if (c.playerLauncher) Launcher("Launcher", true, {0, 0, -3});
        // The opponent's launcher exists in all four cases; opponentReady only decides whether it
        // is spent after the start. The player's launcher, when there is one, is created before it
        // and so sits at launchers[0].
        auto* opponent = Launcher("Opponent", false, {0, 0, 5});
        Phase().ApplyGameProcessState(S::Battle);
        ASSERT_TRUE(opponent->IsShootReady()) << "every launcher of both sides is readied";
        if (!c.opponentReady) opponent->ApplyShootReady(false);
        if (c.playerLauncher) launchers[0]->ApplyShootReady(false);
        // The reference turns false once the rocket is destroyed, which is what ends the waiting
        // loop below. A raw pointer would go on looking valid.
        Engine::Ref<RocketFlight> flying;
        if (c.rocketInFlight) flying = RocketFlight::Launch(*templates[0], {0, 0, 5}, {0, 0, -3}, false);
        Frames(1);
        EXPECT_EQ(Current() == S::Build, c.ends) << c.what;
        if (c.rocketInFlight) {
            while (flying) Frames(1);
            Frames(1);
            EXPECT_EQ(Current(), S::Build) << c.what << ": once it is gone";
        }
    }
}

TEST_F(Battle, LaunchersAreReadiedEveryBattleAndRechargeAtEveryBuild) {
    auto* first = Launcher("Launcher", true, {0, 0, -3});
    auto* anim = first->GetSceneObject().AddComponent<Engine::Animator>();
    auto* recharge = Add<RocketBuildingAnimations>(&first->GetSceneObject(), [&](RocketBuildingAnimations& r) {
        r.view = Object("Resupply", &first->GetSceneObject());
    });
    recharge->view->SetActive(false);
    // The idle flag starts true and the resupply view hidden, the opposite of what Build must
    // produce, so the later checks can only pass if the recharge really began.
    anim->SetBool(RocketBuildingAnimations::IsIdle(), true);
    first->rocket = Object("Rocket", &first->GetSceneObject());

    Phase().ApplyGameProcessState(S::Battle);
    EXPECT_TRUE(first->IsShootReady());
    EXPECT_TRUE(first->rocket->ActiveSelf());
    Hold(5);
    EXPECT_FALSE(first->IsShootReady());
    EXPECT_FALSE(first->rocket->ActiveSelf());
    while (Current() != S::Build) Frames(1);
    EXPECT_TRUE(recharge->view->ActiveSelf());
    EXPECT_FALSE(anim->GetBool(RocketBuildingAnimations::IsIdle()));
    auto* built = Launcher("Built In Build", true, {1, 0, -3});
    // The checks at 29 and 31 frames bracket the end of the recharge, leaving a frame of slack on
    // either side. They depend on the fixture's frame time.
    Frames(29);
    EXPECT_FALSE(anim->GetBool(RocketBuildingAnimations::IsIdle()));
    Frames(2);
    EXPECT_TRUE(anim->GetBool(RocketBuildingAnimations::IsIdle()));
    Frames(60);
    EXPECT_FALSE(first->IsShootReady()) << "spent through the whole build phase";
    EXPECT_FALSE(built->IsShootReady());
    Phase().ApplyGameProcessState(S::Battle);
    EXPECT_TRUE(first->IsShootReady());
    EXPECT_TRUE(built->IsShootReady());
    EXPECT_TRUE(anim->GetBool(RocketBuildingAnimations::IsIdle())) << "only Build plays the recharge";
}

TEST_F(Battle, WithBothRocketCountsAtZeroTheRoundEndsAfterTheDelay) {
    auto* player = Add<BaseResources>(Object("Player"), [](BaseResources& r) { r.isPlayer = true; });
    auto* enemy = Add<BaseResources>(Object("Enemy"), [](BaseResources&) {});
    Add<BattleStateProcess>(Object("Battle State"), [&](BattleStateProcess& p) {
        p.delay = 0.5f;
        p.playerResources = player;
        p.enemyResources = enemy;
    });
    Engine::Destroy(aim); // without the shooter's round check, only the delayed path ends the round
    Frames(1);
    Phase().ApplyGameProcessState(S::Battle);
    // The delay of 0.5 must still be running after 14 frames and be over after 16, so these counts
    // have to change along with the frame time or p.delay.
    Frames(14);
    EXPECT_EQ(Current(), S::Battle);
    Frames(2);
    EXPECT_EQ(Current(), S::Build);
}

} // namespace
