#pragma once
#include "Bot/MatchStats.h"
#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace App {

// What a balance report (or a shard of one: some of its series) played, and its three files:
// report.json (the figures), report.svg (their plot) and matches.json (every match, so shards can
// be merged into the report that one run of all their series gives, byte for byte).
class ReportFiles {
public:
    static constexpr long seriesLength = 8; // matches a runtime plays in a row

    struct Series {
        long number = 0; // from 1
        std::vector<Bot::MatchStats> matches;
        int undecided = 0;
    };

    std::string bot;
    uint64_t seed = 1;
    long plannedMatches = 0; // of the whole report, all series
    std::vector<std::string> overrides;
    std::vector<Series> series; // by number, without gaps

    static long SeriesCount(long matches) { return (matches + seriesLength - 1) / seriesLength; }
    int Undecided() const;
    long Played() const;
    nlohmann::json ReportJson() const;
    std::string OneLine() const;

    // All three files or none: a failed write leaves the folder's old files as they were.
    bool Write(const std::filesystem::path& dir, std::string& error) const;
    static std::optional<ReportFiles> Read(const std::filesystem::path& dir, std::string& error);
    // Shards of one report (same bot, seed, matches and overrides), in any order, whose series
    // join without gaps or repeats.
    static std::optional<ReportFiles> Merge(const std::vector<std::filesystem::path>& dirs, std::string& error);
};

} // namespace App
