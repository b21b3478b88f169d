// The end panels' figures, after whole matches the bot plays on the shipped scene, against what
// the match's log says happened.
#include "App/AppOptions.h"
#include "App/GameSetup.h"
#include "App/MatchTools.h"
#include "Bot/MatchReporter.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Ui/Text.h"
#include "Game/GameEvents/EventRepository.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <regex>

namespace {

// Plays a whole headless match per bot and seed, then compares the figures on the end panel with
// counts taken independently from the captured log. The phase event supplies the match's start and
// end times, the reporter tells when the match is over, and further frames run until a panel's
// content exists. Log capture and the phase listener have to be in place before the scene loads,
// or early lines and phases would be missed.
struct FiguresCase {
    const char* bot;
    uint64_t seed;
};

class EndFigures : public ::testing::TestWithParam<FiguresCase> {
protected:
    // On whichever end panel shows.
    static std::string Shown(const std::string& figure) {
        for (const char* panel : {"Win Panel", "Lose Panel"})
            if (auto* o = Engine::Find(std::string("Canvas/") + panel + "/Root/Figures/" + figure))
                return o->GetComponent<Engine::Text>()->GetText();
        // No figure reads like this, so a missing panel or label fails the comparison with a
        // readable message instead of a null pointer.
        return "(not shown)";
    }
    Engine::Runtime runtime;
};

TEST_P(EndFigures, MatchTheLog) {
    runtime.MakeCurrent();
    runtime.log.Capture(true);
    App::AppOptions o;
    o.headless = true;
    o.bot = GetParam().bot;
    o.keepNothing = true;
    o.seed = GetParam().seed;
    o.assetsDir = SKYSALVO_SOURCE_ASSETS;
    App::SetUpGame(runtime, o);
    auto& reporter = App::AddMatchTools(runtime, o);
    // Negative means not heard yet; the listener fills each time once, so a repeated phase cannot
    // move it.
    double openedAt = -1, decidedAt = -1;
    auto phases = Game::EventRepository::GameProcessStateChanged().Add([&](Game::GameProcessStateEnum s) {
        using S = Game::GameProcessStateEnum;
        if (s == S::Init && openedAt < 0) openedAt = runtime.time.time;
        if ((s == S::Win || s == S::Lose) && decidedAt < 0) decidedAt = runtime.time.time;
    });
    runtime.LoadSceneNow(0);
    // The frame limit turns a match that never ends into a failed assertion rather than a hang.
    for (long f = 0; f < Bot::MatchReporter::framesPerMatch && reporter.Finished().empty(); ++f) runtime.Frame();
    ASSERT_FALSE(reporter.Finished().empty()) << "the match never ended";
    ASSERT_GE(decidedAt, 0);
    // The panel's content shows after its delay, and after the advert, if one came first.
    auto contentShown = [] { return Engine::Find("Canvas/Win Panel/Root") || Engine::Find("Canvas/Lose Panel/Root"); };
    for (int f = 0; f < 3000 && !contentShown(); ++f) runtime.Frame();
    ASSERT_TRUE(contentShown());

    int rounds = 0, fired = 0, landed = 0, destroyed = 0, lost = 0;
    const std::regex landing(R"(Rocket: (player|opponent) landed at .*, destroyed (\d+))");
    for (const auto& line : runtime.log.Captured()) {
        // Counting stops at the result, so rockets that land afterwards are left out.
        if (line.find("GameProcess: Win") != std::string::npos || line.find("GameProcess: Lose") != std::string::npos)
            break;
        rounds += line.find("GameProcess: Battle") != std::string::npos;
        fired += line.find("Rocket: player launched") != std::string::npos;
        std::smatch m;
        if (!std::regex_search(line, m, landing)) continue;
        const bool player = m[1] == "player";
        // A line ending in "destroyed 2" adds 2 to destroyed and 1 to landed for the player, but
        // for the opponent just 2 to lost.
        landed += player;
        (player ? destroyed : lost) += std::stoi(m[2]);
    }
    EXPECT_GT(rounds, 1);
    EXPECT_GT(fired, 0);
    EXPECT_EQ(Shown("Rounds"), std::to_string(rounds));
    EXPECT_EQ(Shown("Fired"), std::to_string(fired));
    EXPECT_EQ(Shown("Landed"), std::to_string(landed));
    EXPECT_EQ(Shown("Destroyed"), std::to_string(destroyed));
    EXPECT_EQ(Shown("Lost"), std::to_string(lost));
    // The cast drops the fraction, and seconds below 10 get a leading zero: 125.9 becomes 125 and
    // shows as 2:05.
    const long seconds = long(decidedAt - openedAt);
    EXPECT_EQ(Shown("Time"),
              std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") + std::to_string(seconds % 60));
}

INSTANTIATE_TEST_SUITE_P(Bots, EndFigures,
                         ::testing::Values(FiguresCase{"smart", 3}, FiguresCase{"smart", 5}, FiguresCase{"passive", 1}),
                         [](const auto& info) {
                             // Joins bot and seed into a distinct test name, such as smart3.
                             return std::string(info.param.bot) + std::to_string(info.param.seed);
                         });

} // namespace
