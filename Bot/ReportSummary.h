#pragma once
#include "Bot/MatchStats.h"
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace Bot {

// The balance report's figures, worked out from every match in the order they were numbered, so
// the same matches give the same report however many threads played them.
class ReportSummary {
public:
    ReportSummary(std::string bot, uint64_t seed, std::vector<MatchStats> matches, int undecided);

    nlohmann::json ToJson() const;
    std::string OneLine() const; // for the terminal

private:
    struct Rate {
        int matches = 0, wins = 0, giveUps = 0;
        double Value() const { return matches ? double(wins) / matches : 0; }
    };
    struct Spread {
        double median = 0, low = 0, high = 0, min = 0, max = 0; // low and high: 10th and 90th percentiles
    };
    static Spread SpreadOf(std::vector<double> values);
    std::vector<Rate> ByDifficulty() const;
    std::vector<Rate> ByLevel() const;

    std::string _bot;
    uint64_t _seed;
    std::vector<MatchStats> _matches;
    int _undecided;
};

} // namespace Bot
