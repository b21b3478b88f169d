/*
 * Runs a sweep from its plan file to the finished table and plot. RunSweep reads the plan and then
 * prints it, plays every point, or goes straight to collecting. Playing writes one report folder
 * per point, and Collect reads those folders back from disk, so reports played here and reports
 * left by a script take the same path and the same checks. Errors give exit code 2.
 */
#include "App/SweepRunner.h"
#include "App/ReportFiles.h"
#include "App/ReportRunner.h"
#include "App/SweepPlan.h"
#include "Engine/Persistence/AtomicFile.h"
#include <cstdio>
#include <fmt/format.h>

namespace App {

namespace {
// The output folder comes from PointDir, the same function Collect uses to find the report again.
ReportOptions PointOptions(const ReportOptions& sweep, const SweepPlan& plan, const SweepPlan::Point& point) {
    ReportOptions r;
    r.bot = plan.bot;
    r.matches = plan.matchesPerPoint;
    r.threads = sweep.threads;
    r.seed = plan.seed;
    r.out = SweepPlan::PointDir(sweep.out, point.number).string();
    r.assetsDir = sweep.assetsDir;
    r.overrides = point.overrides;
    return r;
}

// Stops at the first report that is absent or does not match its point, before anything is
// written, so no table covers only part of the sweep.
int Collect(const ReportOptions& sweep, const SweepPlan& plan) {
    std::vector<SweepPlan::Figures> figures;
    std::string error;
    for (const auto& point : plan.points) {
        auto report = ReportFiles::Read(SweepPlan::PointDir(sweep.out, point.number), error);
        auto f = report ? plan.FiguresOf(point, *report, error) : std::nullopt;
        if (!f) {
            std::fprintf(stderr, "skysalvo: sweep: %s\n", error.c_str());
            return 2;
        }
        figures.push_back(*f);
    }
    const std::filesystem::path out(sweep.out);
    if (!Engine::AtomicFile::ReplaceAll(
            {{out / "sweep.csv", plan.Table(figures)}, {out / "sweep.svg", plan.Plot(figures)}}, error)) {
        std::fprintf(stderr, "skysalvo: the sweep's table in %s is not written: %s\n", sweep.out.c_str(),
                     error.c_str());
        return 2;
    }
    std::string met;
    int undecided = 0;
    for (size_t i = 0; i < figures.size(); ++i) {
        if (figures[i].meetsGoal) met += (met.empty() ? "" : ", ") + std::to_string(plan.points[i].number);
        undecided += figures[i].undecided;
    }
    std::printf("%zu points; %s; table %s, plot %s\n", plan.points.size(),
                met.empty() ? "none meets the goal" : fmt::format("meeting the goal: {}", met).c_str(),
                (out / "sweep.csv").c_str(), (out / "sweep.svg").c_str());
    // Undecided matches in any point give exit code 1 even though the table and plot are written.
    return undecided ? 1 : 0;
}
} // namespace

int RunSweep(const ReportOptions& sweep) {
    std::string error;
    auto plan = SweepPlan::Read(sweep.sweepFile, error);
    if (!plan) {
        std::fprintf(stderr, "skysalvo: %s\n", error.c_str());
        return 2;
    }
    // Comes before the check for --out because printing the plan needs no output directory.
    if (sweep.sweepPlan) {
        std::printf("%s\n", plan->PlanJson().dump(2).c_str());
        return 0;
    }
    if (sweep.out.empty()) {
        std::fprintf(stderr, "skysalvo: sweep: --out DIR is required\n");
        return 2;
    }
    if (!sweep.sweepCollect) {
        // Every point's values are checked before the first is played.
        for (const auto& point : plan->points)
            if (!CheckReportAssets(PointOptions(sweep, *plan, point))) return 2;
        // Kept parallel to plan->points, since the loop below pairs results, reports and points by
        // index.
        std::vector<ReportOptions> reports;
        for (const auto& point : plan->points) reports.push_back(PointOptions(sweep, *plan, point));
        std::vector<ReportFiles> results;
        if (!PlayReports(reports, sweep.threads, results)) return 2;
        for (size_t i = 0; i < results.size(); ++i) {
            if (!WriteReportFiles(results[i], reports[i].out)) return 2;
            std::string values;
            for (size_t f = 0; f < plan->paths.size(); ++f)
                values += fmt::format("{}{}", f ? ", " : "", plan->points[i].overrides[f]);
            std::printf("point %ld (%s): %s\n", plan->points[i].number, values.c_str(), results[i].OneLine().c_str());
        }
    }
    return Collect(sweep, *plan);
}

} // namespace App
