#include "App/StatsOutput.h"
#include "Engine/Core/Runtime.h"
#include <cstdio>
#include <fmt/format.h>

namespace App {

std::string StatsOutput::Line(const Engine::FrameReport& r) {
    return fmt::format("stats: {:.1f} fps | cpu ms a frame: rules {:.2f}, physics {:.2f}, draw submit {:.2f} | "
                       "waiting {:.2f} ms | {} triangles, {} draw calls | memory {:.1f} MB (peak {:.1f} MB)",
                       r.framesPerSecond, r.rulesMs, r.physicsMs, r.drawMs, r.waitingMs, r.triangles, r.drawCalls,
                       r.memoryMb, r.peakMemoryMb);
}

void StatsOutput::Attach(Engine::Runtime& runtime) {
    runtime.meter.SetEnabled(true);
    runtime.meter.onReport = [](const Engine::FrameReport& report) {
        std::fputs((Line(report) + "\n").c_str(), stdout);
        std::fflush(stdout);
    };
}

} // namespace App
