/*
 * Turns a balance report, or a shard of it, into its files and back, and joins shards into one
 * report. Writing derives the figures and the plot from the matches held in memory, and stores
 * those matches by series, so that reading needs matches.json alone. Reading rejects a document
 * whose numbers do not fit together, and merging relies on those checks when it lines the shards
 * up.
 */
#include "App/ReportFiles.h"
#include "Bot/ReportPlot.h"
#include "Bot/ReportSummary.h"
#include "Engine/Core/JsonText.h"
#include "Engine/Persistence/AtomicFile.h"
#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace App {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
constexpr const char* matchesFile = "matches.json";

// The matches go in by series, in the order held, so series merged in number order give the
// summary the same sequence as one run of them all.
Bot::ReportSummary SummaryOf(const ReportFiles& r) {
    std::vector<Bot::MatchStats> matches;
    for (auto& s : r.series) matches.insert(matches.end(), s.matches.begin(), s.matches.end());
    return Bot::ReportSummary(r.bot, r.seed, std::move(matches), r.Undecided());
}

// Keeps the series apart and the planned total, which the checks on reading and merging need;
// FromMatchesJson reads the same keys, so the two must change together.
json MatchesJson(const ReportFiles& r) {
    json series = json::array();
    for (auto& s : r.series) {
        json matches = json::array();
        for (auto& m : s.matches) matches.push_back(m.ToJson());
        series.push_back({{"number", s.number}, {"undecided", s.undecided}, {"matches", matches}});
    }
    return {{"bot", r.bot},
            {"seed", r.seed},
            {"plannedMatches", r.plannedMatches},
            {"overrides", r.overrides},
            {"series", series}};
}

// A missing key or a value of the wrong type throws here, and Read turns that into its error
// message.
ReportFiles FromMatchesJson(const json& j) {
    ReportFiles r;
    r.bot = j.at("bot").get<std::string>();
    r.seed = j.at("seed").get<uint64_t>();
    r.plannedMatches = j.at("plannedMatches").get<long>();
    r.overrides = j.at("overrides").get<std::vector<std::string>>();
    for (auto& s : j.at("series")) {
        ReportFiles::Series series;
        series.number = s.at("number").get<long>();
        series.undecided = s.at("undecided").get<int>();
        for (auto& m : s.at("matches")) series.matches.push_back(Bot::MatchStats::FromJson(m));
        r.series.push_back(std::move(series));
    }
    return r;
}

// The series a run of `matches` matches plays as `number`: eight but for a shorter last one.
long SeriesSize(long matches, long number) {
    // With 20 matches, series 2 gets min(8, 20 - 8) = 8 and series 3 gets min(8, 20 - 16) = 4.
    return std::min(ReportFiles::seriesLength, matches - (number - 1) * ReportFiles::seriesLength);
}

std::string Range(long first, long last) {
    return first == last ? fmt::format("series {}", first) : fmt::format("series {} to {}", first, last);
}

// A document this program wrote: the run's numbers fit together.
std::string Problem(const ReportFiles& r) {
    if (r.plannedMatches < 1) return "plannedMatches: expected 1 or more";
    const long count = ReportFiles::SeriesCount(r.plannedMatches);
    for (size_t i = 0; i < r.series.size(); ++i) {
        const auto& s = r.series[i];
        if (s.number < 1 || s.number > count)
            return fmt::format("series[{}]: number {} is not one of the report's 1 to {}", i, s.number, count);
        // A shard may begin at any series, but from there each number is one more than the last,
        // which also rules out repeats.
        if (i > 0 && s.number != r.series[i - 1].number + 1)
            return fmt::format("series[{}]: number {} does not follow {}", i, s.number, r.series[i - 1].number);
        // Undecided matches fill the places of those not finished: 5 matches and 3 undecided make
        // a full series of 8.
        if (s.undecided < 0 || long(s.matches.size()) + s.undecided != SeriesSize(r.plannedMatches, s.number))
            return fmt::format("series[{}]: {} matches and {} undecided, not the series' {}", i, s.matches.size(),
                               s.undecided, SeriesSize(r.plannedMatches, s.number));
    }
    // Merge takes front() and back() of the series, so an empty list has to be refused here.
    return r.series.empty() ? "series: none" : "";
}
} // namespace

int ReportFiles::Undecided() const {
    int n = 0;
    for (auto& s : series) n += s.undecided;
    return n;
}

long ReportFiles::Played() const {
    long n = 0;
    for (auto& s : series) n += long(s.matches.size()) + s.undecided;
    return n;
}

json ReportFiles::ReportJson() const {
    json j = SummaryOf(*this).ToJson();
    j["overrides"] = overrides;
    // For a shard, first and last tell which part of the whole it holds; without series both are
    // 0, as front() and back() need an element.
    j["series"] = {{"first", series.empty() ? 0 : series.front().number},
                   {"last", series.empty() ? 0 : series.back().number},
                   {"of", SeriesCount(plannedMatches)}};
    return j;
}

std::string ReportFiles::OneLine() const { return SummaryOf(*this).OneLine(); }

bool ReportFiles::Write(const fs::path& dir, std::string& error) const {
    const json report = ReportJson();
    return Engine::AtomicFile::ReplaceAll({{dir / "report.json", report.dump(2) + "\n"},
                                           {dir / "report.svg", Bot::ReportPlot::Svg(report)},
                                           {dir / matchesFile, MatchesJson(*this).dump() + "\n"}},
                                          error);
}

std::optional<ReportFiles> ReportFiles::Read(const fs::path& dir, std::string& error) {
    const fs::path file = dir / matchesFile;
    std::error_code ec;
    // The error_code overload returns false instead of throwing, so a path that cannot be looked
    // up gets the same message as a missing file.
    if (!fs::is_regular_file(file, ec)) {
        error = fmt::format("{}: no such file (a report or a shard of one writes it)", file.string());
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A file that would not open leaves the stream failed without having reached its end.
    if (!in && !in.eof()) {
        error = fmt::format("{}: cannot be read", file.string());
        return std::nullopt;
    }
    std::string problem;
    std::optional<json> j = Engine::JsonText::Parse(text.str(), problem);
    if (!j) {
        error = fmt::format("{}: {}", file.string(), problem);
        return std::nullopt;
    }
    try {
        ReportFiles r = FromMatchesJson(*j);
        problem = Problem(r);
        if (problem.empty()) return r;
    } catch (const std::exception& e) {
        problem = fmt::format("not a report's matches ({})", e.what());
    }
    error = fmt::format("{}: {}", file.string(), problem);
    return std::nullopt;
}

std::optional<ReportFiles> ReportFiles::Merge(const std::vector<fs::path>& dirs, std::string& error) {
    std::vector<std::pair<fs::path, ReportFiles>> shards;
    for (auto& dir : dirs) {
        auto r = Read(dir, error);
        if (!r) return std::nullopt;
        if (!shards.empty()) {
            const ReportFiles& first = shards.front().second;
            std::string differs;
            if (r->bot != first.bot) differs = fmt::format("the {} bot, not the {} bot", r->bot, first.bot);
            else if (r->seed != first.seed) differs = fmt::format("seed {}, not {}", r->seed, first.seed);
            else if (r->plannedMatches != first.plannedMatches)
                differs = fmt::format("{} matches, not {}", r->plannedMatches, first.plannedMatches);
            else if (r->overrides != first.overrides) differs = "other overrides";
            if (!differs.empty()) {
                error = fmt::format("{} is a shard of another report than {}: {}", dir.string(),
                                    shards.front().first.string(), differs);
                return std::nullopt;
            }
        }
        shards.emplace_back(dir, std::move(*r));
    }
    if (shards.empty()) {
        error = "no shards to merge";
        return std::nullopt;
    }
    // Once sorted by first series, each shard needs checking only against what was joined before
    // it.
    std::sort(shards.begin(), shards.end(),
              [](auto& a, auto& b) { return a.second.series.front().number < b.second.series.front().number; });
    ReportFiles merged = shards.front().second;
    for (size_t i = 1; i < shards.size(); ++i) {
        const auto& [dir, shard] = shards[i];
        // If the merged series end at 4, next is 5. A shard of 3 to 6 starts too early, and series
        // 3 to 4 are reported as being in both; one that starts at 7 leaves series 5 to 6 missing.
        const long next = merged.series.back().number + 1, first = shard.series.front().number;
        if (first < next) {
            error = fmt::format("{} is in both {} and {}", Range(first, std::min(next - 1, shard.series.back().number)),
                                shards[i - 1].first.string(), dir.string());
            return std::nullopt;
        }
        if (first > next) {
            error = fmt::format("{} missing between {} and {}", Range(next, first - 1), shards[i - 1].first.string(),
                                dir.string());
            return std::nullopt;
        }
        merged.series.insert(merged.series.end(), shard.series.begin(), shard.series.end());
    }
    // Only the joins are checked, so the result may itself be a shard that lacks the report's
    // first or last series.
    return merged;
}

} // namespace App
