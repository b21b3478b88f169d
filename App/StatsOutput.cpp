/*
 * Prints frame statistics and start-up times as lines on standard output. MarkStart sets the zero
 * point, each MarkStep closes the step begun by the mark before it, and TellFirstFrame adds the
 * last step and prints the totals. Attach turns the runtime's meter on and prints its reports.
 */
#include "App/StatsOutput.h"
#include "Engine/Core/Runtime.h"
#include <cstdio>
#include <fmt/format.h>

namespace App {

std::string StatsOutput::Line(const Engine::FrameReport& r) {
    return fmt::format("stats: {:.1f} fps | cpu ms a frame: rules {:.2f}, physics {:.2f}, draw submit {:.2f}, "
                       "other threads {:.2f} | waiting {:.2f} ms | {} triangles, {} draw calls | memory {:.1f} MB "
                       "(peak {:.1f} MB)",
                       r.framesPerSecond, r.rulesMs, r.physicsMs, r.drawMs, r.otherThreadsMs, r.waitingMs, r.triangles,
                       r.drawCalls, r.memoryMb, r.peakMemoryMb);
}

namespace {
// The start values stay put for the totals, while the step values move on with each mark.
double startWall = 0, startCpu = 0;
double stepWall = 0, stepCpu = 0;
std::vector<StatsOutput::Step> steps;
} // namespace

void StatsOutput::MarkStart() {
    startWall = stepWall = Engine::FrameMeter::WallSeconds();
    startCpu = Engine::FrameMeter::ProcessCpuSeconds();
    // Steps count the CPU time of the calling thread, so the marks must all come from one thread;
    // the start value above covers the whole process.
    stepCpu = Engine::FrameMeter::ThreadCpuSeconds();
    steps.clear();
}

void StatsOutput::MarkStep(const char* name) {
    const double wall = Engine::FrameMeter::WallSeconds(), cpu = Engine::FrameMeter::ThreadCpuSeconds();
    steps.push_back({name, (wall - stepWall) * 1e3, (cpu - stepCpu) * 1e3});
    stepWall = wall;
    stepCpu = cpu;
}

std::string StatsOutput::StepsLine(const std::vector<Step>& told) {
    std::string line = "stats: start-up, wall ms (main thread's CPU ms):";
    for (size_t i = 0; i < told.size(); ++i)
        line += fmt::format("{} {} {:.1f} ({:.1f})", i ? "," : "", told[i].name, told[i].wallMs, told[i].cpuMs);
    return line;
}

std::string StatsOutput::FirstFrameLine(double wallMs, double cpuMs, double peakMb) {
    return fmt::format("stats: first frame drawn {:.1f} ms after start ({:.1f} ms of CPU, all threads) | peak memory "
                       "{:.1f} MB",
                       wallMs, cpuMs, peakMb);
}

void StatsOutput::TellFirstFrame() {
    // Closing the step first keeps the memory query and the printing out of its time.
    MarkStep("first frame");
    double current = 0, peak = 0;
    Engine::FrameMeter::Memory(current, peak);
    const std::string line = FirstFrameLine((Engine::FrameMeter::WallSeconds() - startWall) * 1e3,
                                            (Engine::FrameMeter::ProcessCpuSeconds() - startCpu) * 1e3, peak);
    std::fputs((line + "\n").c_str(), stdout);
    if (!steps.empty()) std::fputs((StepsLine(steps) + "\n").c_str(), stdout);
    std::fflush(stdout);
}

void StatsOutput::Attach(Engine::Runtime& runtime) {
    runtime.meter.SetEnabled(true);
    runtime.meter.onReport = [](const Engine::FrameReport& report) {
        std::fputs((Line(report) + "\n").c_str(), stdout);
        // Flushed at once so that the line shows up promptly even when standard output is a pipe
        // or a file.
        std::fflush(stdout);
    };
}

} // namespace App
