#pragma once
#include <cstdint>
#include <functional>

namespace Engine {

// What the frames of the last second cost, as `--stats` prints it and the debug panel shows it.
struct FrameReport {
    double framesPerSecond = 0;
    // Milliseconds a frame, on average: the main thread's CPU time split by what it did, and the
    // wall time it spent waiting (pacing, the buffer swap, the driver).
    double rulesMs = 0, physicsMs = 0, drawMs = 0, waitingMs = 0;
    // The CPU time of the process's other threads a frame: a software renderer's rasteriser
    // threads, the sound device's. Under a software renderer this is what the pixels cost.
    double otherThreadsMs = 0;
    int64_t triangles = 0, drawCalls = 0;  // of the last frame drawn
    double memoryMb = 0, peakMemoryMb = 0; // resident
};

// Measures frames once switched on (reading the clocks costs a little, so it is off by default)
// and makes a report once a second of real time.
class FrameMeter {
public:
    enum class Part { Physics, Draw };

    void SetEnabled(bool on) { _enabled = on; }
    bool Enabled() const { return _enabled; }
    // Called by the runtime around each frame and each measured part of it.
    void BeginFrame();
    void EndFrame(double realSeconds);
    void BeginPart();
    void EndPart(Part part);
    // The drawing tells what it asked of the driver.
    void SetDrawn(int64_t triangles, int64_t drawCalls);

    const FrameReport& LastReport() const { return _report; }
    // Called with each new report.
    std::function<void(const FrameReport&)> onReport;

    static double ThreadCpuSeconds();
    static double ProcessCpuSeconds();
    static double WallSeconds();
    // Resident memory of the process now and at its peak, in megabytes.
    static void Memory(double& currentMb, double& peakMb);

private:
    bool _enabled = false;
    double _frameCpu = 0, _frameWall = 0, _partCpu = 0, _processCpu = -1;
    double _physics = 0, _draw = 0, _cpu = 0, _wall = 0, _real = 0;
    double _lastWallEnd = -1;
    int64_t _frames = 0, _triangles = 0, _drawCalls = 0;
    FrameReport _report;
};

} // namespace Engine
