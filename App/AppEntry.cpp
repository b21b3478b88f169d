// Main is the one source built twice: the program reaches its window through the window module,
// the tests and the browser build through the windowed runner built in. Everything else of the
// app, the command line's reading first (CLI11 is slow to compile), is built once.
#include "App/AppMain.h"
#include "App/AppOptions.h"
#include "App/HeadlessRunner.h"
#include "App/InputRecorder.h"
#include "App/MatchTools.h"
#include "App/ReportRunner.h"
#include "App/RunFailure.h"
#include "App/StatsOutput.h"
#include "App/SweepRunner.h"
#if defined(SKYSALVO_WINDOW_MODULE)
#include "App/WindowModule.h"
#elif defined(SKYSALVO_HAS_PLATFORM)
#include "App/WindowedRunner.h"
#endif
#include <cstdio>

namespace App {

int Main(int argc, char** argv) {
    StatsOutput::MarkStart();
    AppOptions options;
    ReportOptions report;
    bool isReport = false;
    if (int code = ParseCommandLine(argc, argv, options, report, isReport); code >= 0) return code;
    if (isReport && !report.sweepFile.empty()) return RunSweep(report);
    if (isReport) return report.merge ? RunReportMerge(report) : RunReport(report);
    options = WithBotDefaults(options);
    try {
        // A recording names its seed: replaying it needs no --seed.
        if (!options.inputFile.empty() && !options.seed) options.seed = InputRecorder::RecordedSeed(options.inputFile);
        // And how long it ran: a replay stops where the recording did.
        if (!options.inputFile.empty() && options.frames < 0 && options.bot.empty())
            if (auto frames = InputRecorder::RecordedFrames(options.inputFile)) options.frames = *frames;
        CheckRecordTarget(options);
    } catch (...) {
        return ReportRunFailure(std::current_exception());
    }
    if (!options.headless) StatsOutput::MarkStep("command line");
#if defined(SKYSALVO_WINDOW_MODULE)
    if (!options.headless) return WindowModule::Run(options);
#elif defined(SKYSALVO_HAS_PLATFORM)
    if (!options.headless) return RunWindowed(options);
#else
    if (!options.headless) std::fprintf(stderr, "skysalvo: built without a window; running headless\n");
#endif
    if (options.frames < 0 && options.bot.empty()) options.frames = 300;
    return RunHeadless(options);
}

} // namespace App
