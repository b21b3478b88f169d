// The battle's hints and effects: the hold hint, the no-launcher warning, the victory effect and
// the factories' gears.
#include "Engine/Animation/Animator.h"
#include "Game/Animations/RocketsEmptyUi.h"
#include "Game/Buildings/FactoryBuilding.h"
#include "Game/Buildings/HeadquartersBuilding.h"
#include "Game/Buildings/RocketBuilding.h"
#include "Game/Ui/Weapon/HoldHint.h"
#include "Game/Vfxs/GearVfx.h"
#include "Game/Vfxs/WinVfx.h"
#include "GameTestKit.h"

using namespace Game;

namespace {

// Exercises the battle's hints and effects on bare objects, with phases and shots raised as events
// and presses queued as pointer input. The launchers put in the scene decide what the hold hint
// and the warning show, so a test sets them up before the event or frame that makes the component
// look. The hold hint answers an event at once, while the warning catches up on the next frame.
// The last test sets the same effects on a building of each side and compares them.
class GameHud : public GameTest::RuntimeFixture {
protected:
    // The flags are written straight into a bare launcher after it is added, with no placing step,
    // so a test can have any mix of side and readiness.
    RocketBuilding* Launcher(bool isPlayer, bool ready) {
        auto* l = Object("Launcher")->AddComponent<RocketBuilding>();
        l->isPlayer = isPlayer;
        l->isShootReady = ready;
        return l;
    }
    HoldHint* Hint(float duration = 1) {
        return Add<HoldHint>(Object("Hint"), [&](HoldHint& h) { h.duration = duration; });
    }
    // Reads the hint's own flag, which a switched-off parent leaves alone, so false means the hint
    // itself was switched off.
    bool Shown(HoldHint* h) const { return h->GetSceneObject().ActiveSelf(); }
    // Down and up are queued before the same frame, so the hint must notice even a press that is
    // over within one frame.
    void Press() {
        runtime.input.Queue({Engine::PointerEvent::Type::Down, {10, 10}, 0});
        runtime.input.Queue({Engine::PointerEvent::Type::Up, {10, 10}, 0});
        Frames(1);
    }
    void Phase(GameProcessStateEnum s) { EventRepository::GameProcessStateChanged().Raise(s); }
    // The first two arguments are null: a listener here can go by the side alone.
    void Shot(bool isPlayer) { EventRepository::RocketStarted().Raise(nullptr, nullptr, isPlayer); }
};

TEST_F(GameHud, HoldHintShowsAtCreationForItsDurationAndAPressHidesIt) {
    auto* hint = Hint(1);
    EXPECT_TRUE(Shown(hint));
    // Still up after 29 frames and gone by 32: the end of the one second is checked with a little
    // slack, not to the exact frame.
    Frames(29);
    EXPECT_TRUE(Shown(hint));
    Frames(3);
    EXPECT_FALSE(Shown(hint));

    // Must exist before Battle is raised, because the hint looks for a ready launcher during that
    // event.
    Launcher(true, true);
    Phase(GameProcessStateEnum::Battle);
    EXPECT_TRUE(Shown(hint));
    Press();
    EXPECT_FALSE(Shown(hint));
    EXPECT_FALSE(hint->IsShown());
}

TEST_F(GameHud, HoldHintComesBackOnlyWhileTheBattleLeavesSomethingToFire) {
    auto* hint = Hint();
    // Clears the showing that comes with creation, which would otherwise hide what the phases
    // below do.
    Press();
    Phase(GameProcessStateEnum::Battle); // no launcher of the player's
    EXPECT_FALSE(Shown(hint));
    Launcher(false, true);
    Phase(GameProcessStateEnum::Battle);
    EXPECT_FALSE(Shown(hint));

    auto* first = Launcher(true, true);
    auto* second = Launcher(true, true);
    // Two launchers are ready, yet Build brings nothing back: the phase counts as well as the
    // launchers.
    Phase(GameProcessStateEnum::Build);
    EXPECT_FALSE(Shown(hint));
    Phase(GameProcessStateEnum::Battle);
    EXPECT_TRUE(Shown(hint));
    Press();
    // Readiness goes before the shot is announced, since the hint checks what is still ready when
    // it hears of it.
    first->ApplyShootReady(false);
    Shot(true);
    EXPECT_TRUE(Shown(hint)); // the second is still ready
    Press();
    Shot(false);
    EXPECT_FALSE(Shown(hint)); // the opponent's shots are not the player's business
    second->ApplyShootReady(false);
    Shot(true);
    EXPECT_FALSE(Shown(hint)); // the last ready launcher has fired
}

// The battle panel goes away with the battle, and the hint's routine with it.
TEST_F(GameHud, HoldHintCutShortByItsPanelDoesNotComeBackStale) {
    auto* panel = Object("Battle Panel");
    // Three seconds is far longer than the frames run here, so the panel goes away while the hint
    // is still waiting.
    auto* hint = Add<HoldHint>(Object("Hint", panel), [](HoldHint& h) { h.duration = 3; });
    Frames(1);
    panel->SetActive(false);
    Frames(1);
    panel->SetActive(true); // a battle without a launcher of the player's
    Phase(GameProcessStateEnum::Battle);
    Frames(1);
    EXPECT_FALSE(Shown(hint));
}

TEST_F(GameHud, WarningFollowsThePlayersLaunchersWithinAFrameInBattleAndBuild) {
    auto* warning = Object("Warning");
    auto* animator = warning->AddComponent<Engine::Animator>();
    // Set by hand, so finding it still true after Init shows that the warning has not touched it.
    animator->SetBool("IsIdle", true);
    Add<RocketsEmptyUi>(warning, [&](RocketsEmptyUi& w) { w.animator = animator; });
    auto idle = [&] { return animator->GetBool(RocketsEmptyUi::IsIdle()); };
    EXPECT_EQ(RocketsEmptyUi::IsIdle(), Engine::Animator::StringToHash("IsIdle"));

    Phase(GameProcessStateEnum::Init); // not working yet: left as it is
    Frames(2);
    EXPECT_TRUE(idle());
    Phase(GameProcessStateEnum::Battle);
    Frames(1);
    EXPECT_FALSE(idle());
    auto* launcher = Launcher(true, false); // not ready counts too
    Frames(1);
    EXPECT_TRUE(idle());
    Phase(GameProcessStateEnum::Build);
    Engine::Destroy(&launcher->GetSceneObject());
    Frames(2);
    EXPECT_FALSE(idle());
    Phase(GameProcessStateEnum::Win);
    // In Battle or Build this launcher would turn the warning idle again.
    Launcher(true, true);
    Frames(2);
    EXPECT_FALSE(idle()); // frozen
}

TEST_F(GameHud, VictoryAndGearsOnlyOnThePlayersBuildings) {
    struct Built {
        BaseBuilding* building;
        Engine::SceneObject *win, *gears;
    };
    std::vector<Built> built;
    for (bool isPlayer : {true, false}) {
        auto* o = Object(isPlayer ? "Mine" : "Theirs");
        auto* win = Object("Win Vfx", o);
        auto* gears = Object("Gear Vfx", o);
        // Both effects start off, so one found on was switched on by its component.
        win->SetActive(false);
        gears->SetActive(false);
        auto* b = Add<FactoryBuilding>(o, [&](FactoryBuilding& f) { f.isPlayer = isPlayer; });
        Add<WinVfx>(o, [&](WinVfx& w) {
            w.vfx = win;
            w.building = b;
        });
        // Unlike WinVfx it is handed no building, so it has to learn the side from the object it
        // sits on.
        Add<GearVfx>(o, [&](GearVfx& g) { g.gearVfx = gears; });
        built.push_back({b, win, gears});
    }
    Frames(1);
    EXPECT_TRUE(built[0].gears->ActiveSelf());
    EXPECT_FALSE(built[1].gears->ActiveSelf());
    // Lose comes first to show that the effect answers to winning and not to just any end of the
    // match.
    Phase(GameProcessStateEnum::Lose);
    EXPECT_FALSE(built[0].win->ActiveSelf());
    Phase(GameProcessStateEnum::Win);
    EXPECT_TRUE(built[0].win->ActiveSelf());
    EXPECT_FALSE(built[1].win->ActiveSelf());
}

} // namespace
