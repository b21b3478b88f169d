// Whole matches of the bot at several frame durations, watched against each battle's timeline:
// every player launch is the release of a long enough hold pressed in that battle, and every
// opponent shot comes no earlier than its place in its battle's beat.
#include "App/AppOptions.h"
#include "App/GameSetup.h"
#include "App/MatchTools.h"
#include "Bot/MatchReporter.h"
#include "Engine/Core/Runtime.h"
#include "Game/Enemy/EnemyShooter.h"
#include "Game/GameEvents/EventRepository.h"
#include "Game/Weapons/PlayerShooter.h"
#include "Game/Weapons/RocketFlight.h"
#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

using Phase = Game::GameProcessStateEnum;

// Notes the press of the primary pointer as the frame samples it, and checks each launch.
class TimelineWatch : public Engine::FrameSystem {
public:
    // Both listeners capture this, so the connections are kept as members and the subscriptions
    // end with the watch.
    explicit TimelineWatch(Engine::Runtime& runtime) : _runtime(runtime) {
        _phase = Game::EventRepository::GameProcessStateChanged().Add([this](Phase p) {
            _inBattle = p == Phase::Battle;
            if (!_inBattle) return;
            // Entering a battle restarts its clock and shot count but leaves _pressAt alone, so a
            // press made earlier still shows as older than the battle.
            _battleStart = _runtime.time.time;
            _opponentShots = 0;
            ++_battle;
        });
        _launch = Game::EventRepository::RocketStarted().Add(
            [this](Game::RocketFlight*, Engine::Transform*, bool isPlayer) { isPlayer ? Player() : Opponent(); });
    }
    // After the sample, before any rule: a press (or a tap) of this frame starts a hold.
    void UiPass() override {
        if (_runtime.input.PointerDown()) _pressAt = _runtime.time.time;
    }

    // Faults are gathered during play and reported by the test at the end, so one bad launch does
    // not hide the later ones.
    std::vector<std::string> faults;
    int playerLaunches = 0, opponentShots = 0;

private:
    void Fault(const std::string& what) {
        faults.push_back(fmt::format("battle {} at {:.3f} s: {}", _battle, _runtime.time.time - _battleStart, what));
    }
    // Runs inside the launch event, so the input and clock it reads are those of the launching
    // frame.
    void Player() {
        ++playerLaunches;
        const Engine::Input& input = _runtime.input;
        auto* shooter = Engine::FindObjectOfType<Game::PlayerShooter>();
        const double held = _runtime.time.time - _pressAt;
        if (!_inBattle) Fault("a player launch outside a battle");
        if (!input.PointerUp()) Fault("a player launch without a release");
        if (_pressAt < _battleStart) Fault("a player launch released by a press of an earlier phase");
        // The 1e-4 s of slack absorbs rounding in the summed frame times. The required hold is
        // read from the live shooter, and the check is skipped if there is none.
        if (shooter && held + 1e-4 < shooter->shootDelay)
            Fault(fmt::format("a player launch after {:.3f} s held", held));
    }
    void Opponent() {
        ++opponentShots;
        const int n = ++_opponentShots;
        // Shots count from 1, so the first is due one whole beat (flight plus gap) after the
        // settle delay, the second two beats after it. Only an early shot is a fault; a late one
        // passes.
        const double due =
            Game::EnemyShooter::settleDelay + n * double(Game::RocketFlight::FlightSpeed + Game::EnemyShooter::shotGap);
        const double at = _runtime.time.time - _battleStart;
        if (!_inBattle) Fault("an opponent shot outside a battle");
        else if (at + 1e-4 < due) Fault(fmt::format("opponent shot {} of the battle, due at {:.3f} s", n, due));
    }

    Engine::Runtime& _runtime;
    Engine::Connection _phase, _launch;
    bool _inBattle = false;
    // With no press yet, -1 lies before any battle start, so a launch would be reported.
    double _battleStart = 0, _pressAt = -1;
    int _battle = 0, _opponentShots = 0;
};

struct Case {
    const char* name;
    double dt;
};
// GoogleTest finds this by argument-dependent lookup and prints the duration in place of the raw
// bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << "dt " << c.dt; }

class BotTimeline : public ::testing::TestWithParam<Case> {};

TEST_P(BotTimeline, NoLaunchWithoutItsHoldAndNoShotBeforeItsBeat) {
    constexpr size_t matches = 8;
    const double dt = GetParam().dt;
    Engine::Runtime runtime;
    runtime.MakeCurrent();
    runtime.log.Capture(true);
    App::AppOptions o;
    o.headless = true;
    o.bot = "smart";
    o.keepNothing = true;
    o.seed = 3;
    o.dt = dt;
    o.assetsDir = SKYSALVO_SOURCE_ASSETS;
    App::SetUpGame(runtime, o);
    auto& watch = runtime.AddSystem(std::make_unique<TimelineWatch>(runtime));
    auto& reporter = App::AddMatchTools(runtime, o);
    runtime.LoadSceneNow(0);
    // framesPerMatch is turned into seconds at 30 frames a second, then into frames of dt. If it
    // were 3000, that is 100 s, or 1000 frames a match at dt 0.1.
    const long cap = long(Bot::MatchReporter::framesPerMatch / 30.0 / dt) * long(matches);
    for (long f = 0; f < cap && reporter.Finished().size() < matches; ++f) runtime.Frame(dt);
    ASSERT_EQ(reporter.Finished().size(), matches);
    // Without launches from both sides, an empty fault list would prove nothing.
    EXPECT_GT(watch.playerLaunches, 0);
    EXPECT_GT(watch.opponentShots, 0);
    for (const auto& f : watch.faults) ADD_FAILURE() << f;
}

// Test names may hold only letters, digits and underscores, hence dt_0_1 for 0.1.
INSTANTIATE_TEST_SUITE_P(Bot, BotTimeline,
                         ::testing::Values(Case{"dt_1_100", 1.0 / 100}, Case{"dt_1_30", 1.0 / 30}, Case{"dt_0_1", 0.1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
