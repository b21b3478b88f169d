/*
 * Reduces a batch of match records to report figures, either as JSON or as one line of text. Both
 * outputs work from the stored matches on every call and change nothing, and they share the
 * difficulty tally and the percentile code, so their figures agree. The undecided count is passed
 * in separately and enters no rate or average.
 */
#include "Bot/ReportSummary.h"
#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Bot {

using nlohmann::json;

namespace {
constexpr int difficultyCount = 3;

// A count of 0 gives 0 instead of NaN, which JSON has no number for.
double Mean(double sum, int count) { return count ? sum / count : 0; }
// Keeps three decimals: 2 / 3 becomes 0.667.
double Round3(double v) { return std::round(v * 1000) / 1000; }
} // namespace

ReportSummary::ReportSummary(std::string bot, uint64_t seed, std::vector<MatchStats> matches, int undecided)
    : _bot(std::move(bot)), _seed(seed), _matches(std::move(matches)), _undecided(undecided) {}

// Takes its own copy because it sorts, which leaves the caller's order alone.
ReportSummary::Spread ReportSummary::SpreadOf(std::vector<double> v) {
    Spread s;
    // No values give a spread of zeros; front and back below need at least one element.
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    // Picks the nearest existing value and does not interpolate. For ten values the median index
    // is 0.5 * 9 = 4.5, rounded to 5, so the sixth smallest; the 10th and 90th percentiles take
    // indices 1 and 8.
    auto at = [&](double q) { return v[size_t(std::lround(q * double(v.size() - 1)))]; };
    s.median = at(0.5);
    s.low = at(0.1);
    s.high = at(0.9);
    s.min = v.front();
    s.max = v.back();
    return s;
}

std::vector<ReportSummary::Rate> ReportSummary::ByDifficulty() const {
    std::vector<Rate> rates(difficultyCount);
    for (const auto& m : _matches) {
        // A difficulty outside 0 to 2 is counted in the nearest bucket, which keeps the index
        // valid and the bucket totals equal to the number of matches.
        auto& r = rates[size_t(std::clamp(m.difficulty, 0, difficultyCount - 1))];
        ++r.matches;
        r.wins += m.result == "win";
        r.giveUps += m.gaveUp;
    }
    return rates;
}

std::vector<ReportSummary::Rate> ReportSummary::ByLevel() const {
    std::vector<Rate> rates;
    for (const auto& m : _matches) {
        // Levels count from 1 and the vector from 0: level 4 goes to index 3, and a level below 1
        // is counted as level 1.
        const size_t i = size_t(std::max(1, m.level) - 1);
        // Grows to the highest level met, so a skipped level stays in the result with zero
        // matches.
        if (rates.size() <= i) rates.resize(i + 1);
        ++rates[i].matches;
        rates[i].wins += m.result == "win";
        rates[i].giveUps += m.gaveUp;
    }
    return rates;
}

namespace {
json RateJson(int matches, int wins) {
    return {{"matches", matches}, {"wins", wins}, {"rate", Round3(matches ? double(wins) / matches : 0)}};
}
} // namespace

json ReportSummary::ToJson() const {
    json j;
    j["bot"] = _bot;
    j["seed"] = _seed;
    j["matches"] = _matches.size();
    j["undecided"] = _undecided;
    int wins = 0;
    for (const auto& m : _matches) wins += m.result == "win";
    j["winRate"]["overall"] = RateJson(int(_matches.size()), wins);
    auto byDifficulty = ByDifficulty();
    // Keys are the bucket indices as strings, "0" to "2", present even when no match was played at
    // that difficulty.
    for (size_t i = 0; i < byDifficulty.size(); ++i)
        j["winRate"]["byDifficulty"][std::to_string(i)] = RateJson(byDifficulty[i].matches, byDifficulty[i].wins);
    auto byLevel = ByLevel();
    // Adds back the 1 that ByLevel took off, so the keys are level numbers.
    for (size_t i = 0; i < byLevel.size(); ++i)
        j["winRate"]["byLevel"][std::to_string(i + 1)] = RateJson(byLevel[i].matches, byLevel[i].wins);
    // Matches the bot gave up, stalled with nothing destroyed on either side: a deadlock to tune away.
    int giveUps = 0;
    // A match given up still counts in the totals behind the win rates.
    for (const auto& m : _matches) giveUps += m.gaveUp;
    j["giveUps"]["overall"] = giveUps;
    for (size_t i = 0; i < byDifficulty.size(); ++i)
        j["giveUps"]["byDifficulty"][std::to_string(i)] = byDifficulty[i].giveUps;
    for (size_t i = 0; i < byLevel.size(); ++i) j["giveUps"]["byLevel"][std::to_string(i + 1)] = byLevel[i].giveUps;

    std::vector<double> rounds, seconds;
    for (const auto& m : _matches) {
        rounds.push_back(m.rounds);
        seconds.push_back(m.seconds);
    }
    auto spread = [](const Spread& s) {
        return json{{"median", Round3(s.median)},
                    {"p10", Round3(s.low)},
                    {"p90", Round3(s.high)},
                    {"min", Round3(s.min)},
                    {"max", Round3(s.max)}};
    };
    j["rounds"] = spread(SpreadOf(rounds));
    j["gameSeconds"] = spread(SpreadOf(seconds));

    // Gears per round, averaged over the matches that reached that round.
    size_t longest = 0;
    // The number of earned entries stands for the rounds a match reached, so gearsSpent must hold
    // at least as many.
    for (const auto& m : _matches) longest = std::max(longest, m.gearsEarned.size());
    json perRound = json::array();
    for (size_t r = 0; r < longest; ++r) {
        std::array<double, 2> earned{}, spent{};
        int count = 0;
        for (const auto& m : _matches) {
            // Matches that ended earlier are left out of the average instead of counting as zero:
            // with matches of 3, 5 and 5 rounds, round 4 is averaged over 2.
            if (m.gearsEarned.size() <= r) continue;
            ++count;
            // Side 0 is the player and side 1 the opponent, here and in the building and rocket
            // totals below.
            for (size_t side : {0u, 1u}) {
                earned[side] += m.gearsEarned[r][side];
                spent[side] += m.gearsSpent[r][side];
            }
        }
        perRound.push_back(
            {{"round", r + 1},
             {"matches", count},
             {"player", {{"earned", Round3(Mean(earned[0], count))}, {"spent", Round3(Mean(spent[0], count))}}},
             {"opponent", {{"earned", Round3(Mean(earned[1], count))}, {"spent", Round3(Mean(spent[1], count))}}}});
    }
    j["gearsPerRound"] = perRound;

    // Buildings and rockets are sums over all matches, not averages like the gears, so they grow
    // with the size of the batch.
    for (int k = 0; k < MatchStats::KindCount; ++k) {
        std::array<int, 2> built{}, lost{};
        for (const auto& m : _matches)
            for (size_t side : {0u, 1u}) {
                built[side] += m.built[size_t(k)][side];
                lost[side] += m.lost[size_t(k)][side];
            }
        j["buildings"][MatchStats::KindName(k)] = {{"built", {{"player", built[0]}, {"opponent", built[1]}}},
                                                   {"lost", {{"player", lost[0]}, {"opponent", lost[1]}}}};
    }
    for (size_t side : {0u, 1u}) {
        int fired = 0, intercepted = 0, landed = 0;
        for (const auto& m : _matches) {
            fired += m.fired[side];
            intercepted += m.intercepted[side];
            landed += m.landed[side];
        }
        j["rockets"][side == 0 ? "player" : "opponent"] = {
            {"fired", fired}, {"intercepted", intercepted}, {"landed", landed}};
    }
    return j;
}

std::string ReportSummary::OneLine() const {
    int wins = 0;
    for (const auto& m : _matches) wins += m.result == "win";
    std::vector<double> rounds;
    for (const auto& m : _matches) rounds.push_back(m.rounds);
    // The guard keeps an empty batch from printing 0 / 0 as its percentage.
    std::string line = fmt::format("{} matches by the {} bot: {} won ({:.0f} %)", _matches.size(), _bot, wins,
                                   _matches.empty() ? 0.0 : 100.0 * wins / double(_matches.size()));
    auto byDifficulty = ByDifficulty();
    static constexpr const char* names[difficultyCount] = {"easy", "middle", "hard"};
    // Difficulties without matches are left out of the line, though ToJson lists them.
    for (size_t i = 0; i < byDifficulty.size(); ++i)
        if (byDifficulty[i].matches)
            line +=
                fmt::format(", {} {:.0f} % of {}", names[i], 100 * byDifficulty[i].Value(), byDifficulty[i].matches);
    line += fmt::format("; a median match lasts {} rounds", SpreadOf(rounds).median);
    if (_undecided) line += fmt::format("; {} undecided", _undecided);
    return line;
}

} // namespace Bot
