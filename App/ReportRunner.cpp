/*
 * Plays balance reports headless and writes them, or merges shards that are already played. A run
 * checks its range, folder and assets first, then splits each report into series; a pool of
 * threads takes these one by one, plays each in a runtime of its own and puts the result into a
 * slot set aside for it. The series share the parsed asset documents and a counter of finished
 * matches that feeds the progress bar. Both commands return 0, 1 when matches stayed undecided, or
 * 2 on failure.
 */
#include "App/ReportRunner.h"
#include "App/AppOptions.h"
#include "App/GameSetup.h"
#include "App/MatchTools.h"
#include "App/ReportFiles.h"
#include "Bot/MatchReporter.h"
#include "Engine/Assets/AssetDocuments.h"
#include "Engine/Assets/AssetLibrary.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Random/RandomGenerator.h"
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace App {

namespace {
// Depends on the report's seed and the series' index alone, not on the thread or the order of
// play, so a shard plays the same series as the whole run. Unsigned overflow simply wraps around.
uint64_t SeriesSeed(uint64_t seed, long index) {
    uint64_t state = seed + uint64_t(index) * 0x9e3779b97f4a7c15ull;
    return Engine::SplitMix64(state);
}

// Takes an index from 0 while series are numbered from 1, so series 1 is index 0. An unset seed
// becomes 1, the same value PlayReports stores in the results.
AppOptions SeriesOptions(const ReportOptions& report, long index) {
    AppOptions options;
    options.headless = true;
    options.bot = report.bot;
    options.keepNothing = true;
    options.seed = SeriesSeed(report.seed.value_or(1), index);
    options.assetsDir = report.assetsDir;
    options.dt = report.dt;
    options.overrides = report.overrides;
    return options;
}

// Every series reads the same files: the process parses them once, in the check before the play or
// by whichever series comes first.
const std::shared_ptr<Engine::AssetDocuments>& SharedDocuments() {
    // A local static is set up once even when several threads arrive together.
    static const auto documents = std::make_shared<Engine::AssetDocuments>();
    return documents;
}

// Series `number` (from 1): `count` matches from the first level against the easiest opponent,
// the level and the difficulty following the results as they do for a person.
ReportFiles::Series PlaySeries(const ReportOptions& report, long number, long count, std::atomic<long>& done,
                               const std::shared_ptr<Engine::AssetDocuments>& documents) {
    const AppOptions options = SeriesOptions(report, number - 1);
    Engine::Runtime runtime;
    runtime.MakeCurrent();
    runtime.SetUnwatched(true);
    runtime.Global<Engine::AssetLibrary>().ShareDocuments(documents);
    // Each frame lasts options.dt whatever the wall clock says, so the speed of the machine does
    // not change the match.
    runtime.SetClock(std::make_unique<Engine::FixedClock>(options.dt));
    SetUpGame(runtime, options);
    auto& reporter = AddMatchTools(runtime, options);
    reporter.onMatch = [&done](const Bot::MatchStats&) { ++done; };
    runtime.LoadSceneNow(0);
    ReportFiles::Series series;
    series.number = number;
    while (long(reporter.Finished().size()) < count) {
        const long before = long(reporter.Finished().size());
        for (long frames = 0; frames < Bot::MatchReporter::framesPerMatch && long(reporter.Finished().size()) == before;
             ++frames)
            runtime.Frame();
        if (long(reporter.Finished().size()) == before) {
            // A match that used up its frames ends the series. With a count of 8 and 5 finished, 3
            // are undecided; adding them to the counter lets it still reach the total PlayReports
            // waits for.
            series.undecided = int(count - before);
            done += series.undecided;
            break;
        }
    }
    series.matches = reporter.Finished();
    return series;
}

void ShowProgress(long done, long total) {
    constexpr int barWidth = 40;
    // 30 of 100 matches fill 40 * 30 / 100 = 12 places; a total of 0 shows a full bar rather than
    // dividing by zero.
    const int filled = total ? int(barWidth * done / total) : barWidth;
    std::fprintf(stderr, "\r[%s%s] %ld/%ld matches", std::string(size_t(filled), '#').c_str(),
                 std::string(size_t(barWidth - filled), '.').c_str(), done, total);
    std::fflush(stderr);
}

bool MakeDirectory(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "skysalvo: cannot make the report directory %s\n", dir.c_str());
        return false;
    }
    return true;
}

bool WriteReport(const ReportFiles& files, const std::string& dir) {
    std::string error;
    if (files.Write(dir, error)) return true;
    std::fprintf(stderr, "skysalvo: the report in %s is not written: %s\n", dir.c_str(), error.c_str());
    return false;
}

} // namespace

// The overrides are checked once, before any thread plays: a bad one is one message, and one that
// no loaded file takes is refused rather than silently doing nothing.
bool CheckReportAssets(const ReportOptions& report) {
    // Sets the game up once as series 1 would and drops the runtime afterwards, while the shared
    // documents live on for the series to come.
    Engine::Runtime runtime;
    runtime.MakeCurrent();
    runtime.Global<Engine::AssetLibrary>().ShareDocuments(SharedDocuments());
    try {
        SetUpGame(runtime, SeriesOptions(report, 0));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "skysalvo: %s\n", e.what());
        return false;
    }
    return true;
}

std::optional<std::pair<long, long>> ReportSeriesRange(const ReportOptions& report) {
    const long seriesCount = ReportFiles::SeriesCount(report.matches);
    const auto range = report.series.value_or(std::pair<long, long>{1, seriesCount});
    // 20 matches make 3 series, so 2..3 passes and 2..4 is refused.
    if (range.second <= seriesCount) return range;
    std::fprintf(stderr, "skysalvo: --series %ld..%ld: a report of %ld matches has series 1 to %ld\n", range.first,
                 range.second, report.matches, seriesCount);
    return std::nullopt;
}

bool PlayReports(const std::vector<ReportOptions>& reports, int threadCount, std::vector<ReportFiles>& results) {
    struct Job {
        size_t report;
        long number, count;
    };
    std::vector<Job> jobs;
    results.assign(reports.size(), {});
    long total = 0;
    for (size_t r = 0; r < reports.size(); ++r) {
        const ReportOptions& report = reports[r];
        const auto [first, last] =
            report.series.value_or(std::pair<long, long>{1, ReportFiles::SeriesCount(report.matches)});
        ReportFiles& files = results[r];
        files.bot = report.bot;
        files.seed = report.seed.value_or(1);
        files.plannedMatches = report.matches;
        files.overrides = report.overrides;
        // Every slot exists before a thread starts, so workers write to different elements of a
        // vector that no longer grows, and need no lock for it.
        files.series.resize(size_t(last - first + 1));
        for (long n = first; n <= last; ++n) {
            jobs.push_back(
                {r, n, std::min(ReportFiles::seriesLength, report.matches - (n - 1) * ReportFiles::seriesLength)});
            total += jobs.back().count;
        }
    }
    const auto& documents = SharedDocuments();
    std::atomic<size_t> next{0};
    std::atomic<long> done{0};
    std::mutex failure;
    std::string error;
    std::atomic<bool> failed{false};
    auto worker = [&] {
        // The atomic increment hands each index to one worker; a worker ends when the index it
        // drew is past the last job.
        for (size_t i; (i = next++) < jobs.size();) {
            const Job& job = jobs[i];
            ReportFiles& files = results[job.report];
            try {
                // Slots count from the shard's first series: for series 5 to 8, number 6 goes to
                // slot 1.
                const long first = reports[job.report].series ? reports[job.report].series->first : 1;
                files.series[size_t(job.number - first)] =
                    PlaySeries(reports[job.report], job.number, job.count, done, documents);
            } catch (const std::exception& e) {
                // An exception leaving a thread would end the process, so its message is kept for
                // the caller. Only the first one stays, and moving next to the end stops new
                // series; those already playing run on to their end.
                std::lock_guard lock(failure);
                if (error.empty()) error = e.what();
                failed = true;
                next = jobs.size();
            }
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < std::max(1, threadCount); ++t) threads.emplace_back(worker);
    const bool terminal = isatty(STDERR_FILENO);
    // A failure can leave done short of total, so the loop watches failed as well. Without a
    // terminal no bar is shown and the joins do the waiting.
    while (terminal && done < total && !failed) {
        ShowProgress(done, total);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    for (auto& t : threads) t.join();
    if (terminal) {
        ShowProgress(done, total);
        std::fputc('\n', stderr);
    }
    // All threads are joined by now, so error can be read without the lock.
    if (!error.empty()) std::fprintf(stderr, "skysalvo: %s\n", error.c_str());
    return error.empty();
}

bool WriteReportFiles(const ReportFiles& files, const std::string& dir) {
    return MakeDirectory(dir) && WriteReport(files, dir);
}

int RunReport(const ReportOptions& report) {
    // The checks run from left to right, so a refused range makes no folder and bad assets stop
    // the run before a match is played.
    if (!ReportSeriesRange(report) || !MakeDirectory(report.out) || !CheckReportAssets(report)) return 2;
    const auto started = std::chrono::steady_clock::now();
    std::vector<ReportFiles> results;
    if (!PlayReports({report}, report.threads, results) || !WriteReport(results[0], report.out)) return 2;
    const ReportFiles& files = results[0];
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%s\n", files.OneLine().c_str());
    for (auto& o : report.overrides) std::printf("with %s\n", o.c_str());
    std::printf("%.1f s on %d thread%s, %.2f matches a second; written to %s\n", seconds, std::max(1, report.threads),
                report.threads > 1 ? "s" : "", seconds > 0 ? double(files.Played()) / seconds : 0.0,
                report.out.c_str());
    return files.Undecided() ? 1 : 0;
}

int RunReportMerge(const ReportOptions& report) {
    std::vector<std::filesystem::path> dirs(report.mergeDirs.begin(), report.mergeDirs.end());
    std::string error;
    auto merged = ReportFiles::Merge(dirs, error);
    // Nothing is written until every shard has been read and joined.
    if (!merged) {
        std::fprintf(stderr, "skysalvo: report merge: %s\n", error.c_str());
        return 2;
    }
    if (!MakeDirectory(report.out) || !WriteReport(*merged, report.out)) return 2;
    std::printf("%s\n", merged->OneLine().c_str());
    std::printf("series %ld to %ld of %ld from %zu shards; written to %s\n", merged->series.front().number,
                merged->series.back().number, ReportFiles::SeriesCount(merged->plannedMatches), dirs.size(),
                report.out.c_str());
    return merged->Undecided() ? 1 : 0;
}

} // namespace App
