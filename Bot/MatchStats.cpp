/*
 * Converts a match's tally to JSON and back, with per-kind counts as an object keyed by KindName
 * and per-side pairs as two-element arrays. Writer and reader must agree on the key strings, so a
 * renamed key has to change in both. FromJson demands each field it reads and throws rather than
 * filling in a default.
 */
#include "Bot/MatchStats.h"
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Bot {

using nlohmann::json;

const char* MatchStats::KindName(int kind) {
    // The order must follow the Kind enum, whose value is the index: 2 gives "factory". KindCount
    // itself is out of range.
    static constexpr const char* names[KindCount] = {"headquarters", "launcher", "factory", "abm"};
    return kind >= 0 && kind < KindCount ? names[kind] : "?";
}

namespace {
json PerKindJson(const MatchStats::PerKind& counts) {
    json j = json::object();
    for (int k = 0; k < MatchStats::KindCount; ++k) j[MatchStats::KindName(k)] = counts[size_t(k)];
    return j;
}

MatchStats::PerKind PerKindOf(const json& j) {
    MatchStats::PerKind counts{};
    // A missing kind makes at() throw, so documents written before a kind was added no longer
    // load.
    for (int k = 0; k < MatchStats::KindCount; ++k) counts[size_t(k)] = j.at(MatchStats::KindName(k));
    return counts;
}
} // namespace

json MatchStats::ToJson() const {
    return {{"result", result},
            {"level", level},
            {"difficulty", difficulty},
            {"rounds", rounds},
            {"gaveUp", gaveUp},
            {"seconds", seconds},
            {"gearsEarned", gearsEarned},
            {"gearsSpent", gearsSpent},
            {"built", PerKindJson(built)},
            {"lost", PerKindJson(lost)},
            {"fired", fired},
            {"intercepted", intercepted},
            {"landed", landed}};
}

MatchStats MatchStats::FromJson(const json& j) {
    MatchStats m;
    m.result = j.at("result").get<std::string>();
    if (m.result.empty()) throw std::invalid_argument("result: a decided match has one");
    m.level = j.at("level");
    m.difficulty = j.at("difficulty");
    m.rounds = j.at("rounds");
    m.gaveUp = j.at("gaveUp");
    m.seconds = j.at("seconds");
    m.gearsEarned = j.at("gearsEarned").get<std::vector<PerSide>>();
    m.gearsSpent = j.at("gearsSpent").get<std::vector<PerSide>>();
    // Index i must mean the same round in both lists, so unequal lengths are rejected.
    if (m.gearsEarned.size() != m.gearsSpent.size())
        throw std::invalid_argument("gearsEarned and gearsSpent: rounds of both are expected");
    m.built = PerKindOf(j.at("built"));
    m.lost = PerKindOf(j.at("lost"));
    m.fired = j.at("fired");
    m.intercepted = j.at("intercepted");
    m.landed = j.at("landed");
    return m;
}

} // namespace Bot
