// The bot's gestures and the balance report's figures, on small hand-made inputs.
#include "Bot/Gesture.h"
#include "Bot/ReportPlot.h"
#include "Bot/ReportSummary.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Type = Engine::PointerEvent::Type;

// Feeds a gesture frame by frame and returns (frame, event) pairs.
std::vector<std::pair<int, Engine::PointerEvent>> Play(Bot::Gesture g) {
    std::vector<std::pair<int, Engine::PointerEvent>> out;
    Engine::Input input;
    // The cap of 100 frames ends the loop even for a gesture that never reports Done.
    for (int frame = 0; frame < 100 && !g.Done(); ++frame) {
        g.Feed(input);
        // The queue is read between Feed and Sample, so each event is noted once, with the frame
        // that fed it.
        for (const auto& e : input.Queued()) out.emplace_back(frame, e);
        input.Sample();
    }
    return out;
}

TEST(BotGesture, ADragPressesGlidesHoldsAndReleasesWhereItEnded) {
    auto events = Play(Bot::Gesture::Drag({100, 100}, {200, 300}, 4, 3));
    ASSERT_EQ(events.size(), 6u); // down, four moves, up
    EXPECT_EQ(events.front().first, 0);
    EXPECT_EQ(events.front().second.type, Type::Down);
    EXPECT_EQ(events.front().second.position, glm::vec2(100, 100));
    // Each move covers a quarter of the way, (25, 50), so the second ends at 100 + 2 * 25 and 100
    // + 2 * 50.
    EXPECT_EQ(events[2].second.position, glm::vec2(150, 200)); // half way at the second of four moves
    EXPECT_EQ(events[4].second.position, glm::vec2(200, 300));
    EXPECT_EQ(events.back().first, 7); // glide 4 + hold 3
    EXPECT_EQ(events.back().second.type, Type::Up);
    EXPECT_EQ(events.back().second.position, glm::vec2(200, 300));
}

TEST(BotGesture, ATapIsAShortPressInOnePlaceAndAWaitQueuesNothing) {
    auto tap = Play(Bot::Gesture::Tap({5, 6}));
    ASSERT_EQ(tap.size(), 2u);
    EXPECT_EQ(tap[0].second.type, Type::Down);
    EXPECT_EQ(tap[1].second.type, Type::Up);
    EXPECT_EQ(tap[0].second.position, tap[1].second.position);
    // Play returns queued events alone, so a gesture that merely lets frames pass leaves the list
    // empty.
    EXPECT_TRUE(Play(Bot::Gesture::Wait(5)).empty());
}

// Builds one match whose totals can be worked out by hand. In each pair the player comes first and
// the opponent second, and the gear lists hold one entry per round.
Bot::MatchStats Match(const char* result, int level, int difficulty, int rounds, double seconds) {
    Bot::MatchStats m;
    m.result = result;
    m.level = level;
    m.difficulty = difficulty;
    m.rounds = rounds;
    m.seconds = seconds;
    m.gearsEarned.assign(size_t(rounds), {10, 20});
    m.gearsSpent.assign(size_t(rounds), {5, 15});
    m.built[Bot::MatchStats::Factory] = {2, 1};
    // The first letter of the result picks the losses: a win gives {1, 3}, a loss {3, 0}.
    m.lost[Bot::MatchStats::Headquarters] = {result[0] == 'l' ? 3 : 1, result[0] == 'w' ? 3 : 0};
    m.fired = {rounds, rounds};
    // The player's rockets add up: rounds - 1 landed plus 1 intercepted makes the number fired.
    // This needs at least one round.
    m.landed = {rounds - 1, rounds};
    m.intercepted = {1, 0};
    return m;
}

TEST(BotReport, RatesSpreadsAndTotalsComeFromEveryMatch) {
    std::vector<Bot::MatchStats> matches{Match("win", 1, 0, 4, 100), Match("win", 2, 1, 6, 160),
                                         Match("lose", 3, 2, 10, 300), Match("lose", 3, 1, 5, 140),
                                         Match("win", 3, 0, 3, 90)};
    // The last argument is the count of undecided matches. It stays out of the match total and the
    // rate, which is 3 wins / 5 = 0.6.
    Bot::ReportSummary summary("smart", 7, matches, 1);
    nlohmann::json j = summary.ToJson();
    EXPECT_EQ(j["matches"], 5);
    EXPECT_EQ(j["undecided"], 1);
    EXPECT_EQ(j["winRate"]["overall"]["wins"], 3);
    EXPECT_DOUBLE_EQ(j["winRate"]["overall"]["rate"].get<double>(), 0.6);
    // Difficulty 0 has the first and last matches, both won; difficulty 1 has one win and one
    // loss; difficulty 2 has a single loss.
    EXPECT_EQ(j["winRate"]["byDifficulty"]["0"]["wins"], 2);
    EXPECT_EQ(j["winRate"]["byDifficulty"]["1"]["matches"], 2);
    EXPECT_EQ(j["winRate"]["byDifficulty"]["2"]["wins"], 0);
    EXPECT_EQ(j["winRate"]["byLevel"]["3"]["matches"], 3);
    // The sorted rounds are 3, 4, 5, 6, 10, so the middle one is 5.
    EXPECT_EQ(j["rounds"]["median"], 5);
    EXPECT_EQ(j["rounds"]["min"], 3);
    EXPECT_EQ(j["rounds"]["max"], 10);
    // Round 6 was reached by two matches (6 and 10 rounds), round 10 by one.
    EXPECT_EQ(j["gearsPerRound"].size(), 10u);
    EXPECT_EQ(j["gearsPerRound"][5]["matches"], 2);
    EXPECT_EQ(j["gearsPerRound"][9]["player"]["earned"], 10);
    // Five matches with 2 player factories each.
    EXPECT_EQ(j["buildings"]["factory"]["built"]["player"], 10);
    // Three wins cost the opponent 3 each and the two losses none: 9.
    EXPECT_EQ(j["buildings"]["headquarters"]["lost"]["opponent"], 9);
    // One rocket a round: 4 + 6 + 10 + 5 + 3 = 28.
    EXPECT_EQ(j["rockets"]["player"]["fired"], 28);
    EXPECT_EQ(j["rockets"]["player"]["intercepted"], 5);
    const std::string svg = Bot::ReportPlot::Svg(j);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix.
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("win rate by difficulty"), std::string::npos);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

TEST(BotReport, NoMatchesGiveZerosNotNonsense) {
    nlohmann::json j = Bot::ReportSummary("random", 1, {}, 0).ToJson();
    EXPECT_EQ(j["matches"], 0);
    // Dividing 0 wins by 0 matches would give NaN, which equals nothing; the rate has to be a
    // plain 0.
    EXPECT_EQ(j["winRate"]["overall"]["rate"], 0);
    EXPECT_TRUE(j["gearsPerRound"].empty());
    EXPECT_NE(Bot::ReportPlot::Svg(j).find("</svg>"), std::string::npos);
}

} // namespace
