#include "App/ReportRunner.h"
#include "App/AppOptions.h"
#include "App/GameSetup.h"
#include "App/MatchTools.h"
#include "Bot/MatchReporter.h"
#include "Bot/ReportPlot.h"
#include "Bot/ReportSummary.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Random/RandomGenerator.h"
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <unistd.h>
#include <vector>

namespace App {

namespace {
// Matches a runtime plays in a row: the level and the opponent's difficulty move with the results
// as they do for a person, from the first level and the easiest opponent.
constexpr long seriesLength = 8;

struct Series {
    std::vector<Bot::MatchStats> matches;
    int undecided = 0;
};

uint64_t SeriesSeed(uint64_t seed, long index) {
    uint64_t state = seed + uint64_t(index) * 0x9e3779b97f4a7c15ull;
    return Engine::SplitMix64(state);
}

Series PlaySeries(const ReportOptions& report, long index, long count, std::atomic<long>& done) {
    AppOptions options;
    options.headless = true;
    options.bot = report.bot;
    options.keepNothing = true;
    options.seed = SeriesSeed(report.seed.value_or(1), index);
    options.assetsDir = report.assetsDir;
    options.dt = report.dt;
    Engine::Runtime runtime;
    runtime.MakeCurrent();
    runtime.SetClock(std::make_unique<Engine::FixedClock>(options.dt));
    SetUpGame(runtime, options);
    auto& reporter = AddMatchTools(runtime, options);
    reporter.onMatch = [&done](const Bot::MatchStats&) { ++done; };
    runtime.LoadSceneNow(0);
    Series series;
    while (long(reporter.Finished().size()) < count) {
        const long before = long(reporter.Finished().size());
        for (long frames = 0; frames < Bot::MatchReporter::framesPerMatch && long(reporter.Finished().size()) == before;
             ++frames)
            runtime.Frame();
        if (long(reporter.Finished().size()) == before) {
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
    const int filled = total ? int(barWidth * done / total) : barWidth;
    std::fprintf(stderr, "\r[%s%s] %ld/%ld matches", std::string(size_t(filled), '#').c_str(),
                 std::string(size_t(barWidth - filled), '.').c_str(), done, total);
    std::fflush(stderr);
}
} // namespace

int RunReport(const ReportOptions& report) {
    std::error_code ec;
    std::filesystem::create_directories(report.out, ec);
    if (ec || !std::filesystem::is_directory(report.out)) {
        std::fprintf(stderr, "skysalvo: cannot make the report directory %s\n", report.out.c_str());
        return 2;
    }
    const long seriesCount = (report.matches + seriesLength - 1) / seriesLength;
    std::vector<Series> results(static_cast<size_t>(seriesCount));
    std::atomic<long> next{0}, done{0};
    std::mutex failure;
    std::string error;
    std::atomic<bool> failed{false};
    auto worker = [&] {
        for (long i; (i = next++) < seriesCount;) {
            const long count = std::min(seriesLength, report.matches - i * seriesLength);
            try {
                results[size_t(i)] = PlaySeries(report, i, count, done);
            } catch (const std::exception& e) {
                std::lock_guard lock(failure);
                if (error.empty()) error = e.what();
                failed = true;
                next = seriesCount;
            }
        }
    };
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int t = 0; t < std::max(1, report.threads); ++t) threads.emplace_back(worker);
    const bool terminal = isatty(STDERR_FILENO);
    while (terminal && done < report.matches && !failed) {
        ShowProgress(done, report.matches);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (next >= seriesCount && done >= report.matches) break;
    }
    for (auto& t : threads) t.join();
    if (terminal) {
        ShowProgress(done, report.matches);
        std::fputc('\n', stderr);
    }
    if (!error.empty()) {
        std::fprintf(stderr, "skysalvo: %s\n", error.c_str());
        return 2;
    }
    std::vector<Bot::MatchStats> matches;
    int undecided = 0;
    for (auto& s : results) {
        matches.insert(matches.end(), s.matches.begin(), s.matches.end());
        undecided += s.undecided;
    }
    Bot::ReportSummary summary(report.bot, report.seed.value_or(1), std::move(matches), undecided);
    const nlohmann::json json = summary.ToJson();
    const auto out = std::filesystem::path(report.out);
    std::ofstream jsonFile(out / "report.json"), svgFile(out / "report.svg");
    jsonFile << json.dump(2) << "\n";
    svgFile << Bot::ReportPlot::Svg(json);
    if (!jsonFile.flush() || !svgFile.flush()) {
        std::fprintf(stderr, "skysalvo: cannot write the report in %s\n", report.out.c_str());
        return 2;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%s\n", summary.OneLine().c_str());
    std::printf("%.1f s on %d threads, %.2f matches a second; written to %s\n", seconds, std::max(1, report.threads),
                seconds > 0 ? double(report.matches) / seconds : 0.0, report.out.c_str());
    return undecided ? 1 : 0;
}

} // namespace App
