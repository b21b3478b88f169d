/*
 * Writes the runtime's last frame report onto up to three labels. OnEnable notes whether the frame
 * meter was already running before switching it on, and OnDisable uses that note to restore it.
 * Update rewrites the labels only when the report's figures have moved.
 */
#include "Game/Debug/FrameCostsUi.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include <fmt/format.h>

namespace Game {

SKY_REGISTER_COMPONENT(FrameCostsUi);

std::string FrameCostsUi::CpuLine(const Engine::FrameReport& r) {
    // The CPU figure leaves out waiting and other threads: rules 0.2, physics 0.1 and draw 3.1
    // make 3.4 ms.
    return fmt::format("CPU {:.1f} ms  wait {:.1f} ms", r.rulesMs + r.physicsMs + r.drawMs, r.waitingMs);
}

std::string FrameCostsUi::SplitLine(const Engine::FrameReport& r) {
    return fmt::format("rules {:.1f} phys {:.1f} draw {:.1f} other {:.1f}", r.rulesMs, r.physicsMs, r.drawMs,
                       r.otherThreadsMs);
}

std::string FrameCostsUi::DrawnLine(const Engine::FrameReport& r) {
    return fmt::format("{:.1f}k tris {} calls {:.0f} MB", double(r.triangles) / 1000.0, r.drawCalls, r.memoryMb);
}

void FrameCostsUi::OnEnable() {
    Engine::FrameMeter& meter = Engine::Runtime::Current().meter;
    _wasOn = meter.Enabled();
    meter.SetEnabled(true);
}

void FrameCostsUi::OnDisable() {
    // --stats may have switched it on before us; leave it as it was found.
    if (!_wasOn) Engine::Runtime::Current().meter.SetEnabled(false);
}

void FrameCostsUi::Update() {
    const Engine::FrameReport& report = Engine::Runtime::Current().meter.LastReport();
    // One sum serves as the mark of a new report, which saves formatting the same text every
    // frame.
    const double key = report.framesPerSecond + report.rulesMs + report.physicsMs + report.drawMs + report.waitingMs;
    if (report.framesPerSecond <= 0 || key == _shownAt) return;
    _shownAt = key;
    if (cpuText) cpuText->SetText(CpuLine(report));
    if (splitText) splitText->SetText(SplitLine(report));
    if (drawnText) drawnText->SetText(DrawnLine(report));
}

} // namespace Game
