#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace App {

struct ReportOptions {
    std::string bot = "smart";
    long matches = 100;
    int threads = 1;
    std::optional<uint64_t> seed = 1;
    std::string out;
    std::string assetsDir;
    double dt = 1.0 / 30.0;
    std::optional<std::pair<long, long>> series; // from 1, both ends played; all when unset
    std::vector<std::string> overrides;          // "PATH=VALUE", see Engine/Assets/AssetOverride.h
    bool merge = false;
    std::vector<std::string> mergeDirs;
};

// Plays `matches` matches with the bot on `threads` threads and writes DIR/report.json,
// DIR/report.svg and DIR/matches.json. The matches come in fixed series of one runtime each,
// seeded from `seed` by their number, so the report is the same for any thread count, and a run
// of some of the series is a shard that RunReportMerge joins with the others.
int RunReport(const ReportOptions& options);
int RunReportMerge(const ReportOptions& options);

} // namespace App
