#pragma once
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace Bot {

// What one match came to, for the match line and the balance report. Index 0 of every pair is the
// player's side, 1 the opponent's. A field added here goes through ToJson and FromJson too: shards
// of a report are merged from what they wrote.
struct MatchStats {
    enum Kind { Headquarters, Launcher, Factory, Abm, KindCount };
    using PerSide = std::array<int, 2>;
    using PerKind = std::array<PerSide, KindCount>;

    std::string result;                           // "win" or "lose"; empty while undecided
    int level = 0;                                // as the level labels count: the first is 1
    int difficulty = 0;                           // the opponent's difficulty index when the match began
    int rounds = 0;                               // battles begun
    bool gaveUp = false;                          // lost by the player's giving up
    double seconds = 0;                           // game time from the scene's load to the decision
    std::vector<PerSide> gearsEarned, gearsSpent; // per build phase (index 0: the first)
    PerKind built{}, lost{};
    PerSide fired{}, intercepted{}, landed{};

    static const char* KindName(int kind);

    nlohmann::json ToJson() const;
    // Throws nlohmann::json::exception (or std::invalid_argument) for a document ToJson never wrote.
    static MatchStats FromJson(const nlohmann::json& j);
};

} // namespace Bot
