#pragma once
#include "Engine/Core/FrameMeter.h"
#include <string>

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
    static void TellFirstFrame();
    static std::string FirstFrameLine(double wallMs, double cpuMs, double peakMb);
};

} // namespace App
