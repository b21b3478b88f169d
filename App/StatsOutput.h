#pragma once
#include "Engine/Core/FrameMeter.h"
#include <string>
#include <vector>

namespace Engine {
class Runtime;
}

namespace App {

// The `--stats` measuring mode: switches the runtime's frame meter on and prints its report to
// standard output once a second.
class StatsOutput {
public:
    static void Attach(Engine::Runtime& runtime);
    static std::string Line(const Engine::FrameReport& report);
    // Start-up: marked as the program begins, told once the first frame is drawn.
    static void MarkStart();
    // The main thread's steps from the start to here, told with the first frame: `name` took
    // the wall time since the step before.
    static void MarkStep(const char* name);
    static void TellFirstFrame();
    static std::string FirstFrameLine(double wallMs, double cpuMs, double peakMb);
    struct Step {
        const char* name;
        double wallMs, cpuMs; // cpuMs: the main thread's own
    };
    static std::string StepsLine(const std::vector<Step>& steps);
};

} // namespace App
