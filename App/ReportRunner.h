#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace App {

class ReportFiles;

// The options of the report commands: report, report merge and sweep.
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
    std::string sweepFile;     // sweep FILE
    bool sweepPlan = false;    // print the points as JSON, play nothing
    bool sweepCollect = false; // the table and plot from the point reports already in --out
};

// Plays `matches` matches with the bot on `threads` threads and writes DIR/report.json,
// DIR/report.svg and DIR/matches.json. The matches come in fixed series of one runtime each,
// seeded from `seed` by their number, so the report is the same for any thread count, and a run
// of some of the series is a shard that RunReportMerge joins with the others.
int RunReport(const ReportOptions& options);
int RunReportMerge(const ReportOptions& options);
// Plays the series of every report (its `series`, or all) on one pool of threads, so a sweep's
// points keep every thread busy. False after printing the first failure.
bool PlayReports(const std::vector<ReportOptions>& reports, int threads, std::vector<ReportFiles>& results);
bool WriteReportFiles(const ReportFiles& files, const std::string& dir); // makes the folder; prints why not
// The series `--series` names, or all; nullopt after printing why they are not the report's.
std::optional<std::pair<long, long>> ReportSeriesRange(const ReportOptions& options);
// Reads the assets with the run's overrides, as every series will: false after printing why not.
bool CheckReportAssets(const ReportOptions& options);

} // namespace App
