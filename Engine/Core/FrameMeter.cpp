/*
 * Adds up the CPU and wall time of frames and turns the totals into per-frame averages once a
 * second of real time has gathered. BeginFrame and EndFrame bracket a frame, BeginPart and EndPart
 * a stretch inside it, and all four must run on one thread because they read the calling thread's
 * CPU clock. EndFrame fills the report, restarts the totals and then calls onReport.
 */
#include "Engine/Core/FrameMeter.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace Engine {

double FrameMeter::ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double FrameMeter::ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double FrameMeter::WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Both results stay 0 when the status file cannot be opened. The kernel counts in kB, so 204800
// becomes 200.
void FrameMeter::Memory(double& currentMb, double& peakMb) {
    currentMb = peakMb = 0;
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f)) {
        if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) currentMb = double(kb) / 1024.0;
        else if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) peakMb = double(kb) / 1024.0;
    }
    std::fclose(f);
}

void FrameMeter::BeginFrame() {
    if (!_enabled) return;
    _frameCpu = ThreadCpuSeconds();
    // A negative value marks the first measured frame; later baselines are set by EndFrame with
    // each report.
    if (_processCpu < 0) _processCpu = ProcessCpuSeconds();
    // Waiting that happens between frames (the clock's pacing) belongs to the frame that follows.
    _frameWall = _lastWallEnd >= 0 ? _lastWallEnd : WallSeconds();
}

void FrameMeter::EndFrame(double realSeconds) {
    if (!_enabled) return;
    const double cpu = ThreadCpuSeconds(), wall = WallSeconds();
    _cpu += cpu - _frameCpu;
    _wall += wall - _frameWall;
    _lastWallEnd = wall;
    _real += realSeconds;
    ++_frames;
    if (_real < 1.0 - 1e-9) return; // thirty frames of 1/30 s add up to a hair under 1
    // Turns seconds over the whole period into milliseconds a frame: 0.12 s of physics in 60
    // frames is 0.12 * 1000 / 60 = 2 ms.
    const double perFrame = 1e3 / double(_frames);
    _report.framesPerSecond = double(_frames) / _real;
    _report.physicsMs = _physics * perFrame;
    _report.drawMs = _draw * perFrame;
    // What no part claimed counts as rules.
    _report.rulesMs = (_cpu - _physics - _draw) * perFrame;
    _report.waitingMs = std::max(0.0, _wall - _cpu) * perFrame;
    const double process = ProcessCpuSeconds();
    _report.otherThreadsMs = std::max(0.0, process - _processCpu - _cpu) * perFrame;
    _processCpu = process;
    _report.triangles = _triangles;
    _report.drawCalls = _drawCalls;
    Memory(_report.memoryMb, _report.peakMemoryMb);
    _physics = _draw = _cpu = _wall = _real = 0;
    _frames = 0;
    if (onReport) onReport(_report);
}

// There is one start mark, so parts must follow one another and not nest.
void FrameMeter::BeginPart() {
    if (_enabled) _partCpu = ThreadCpuSeconds();
}

void FrameMeter::EndPart(Part part) {
    if (!_enabled) return;
    const double spent = ThreadCpuSeconds() - _partCpu;
    (part == Part::Physics ? _physics : _draw) += spent;
}

void FrameMeter::SetDrawn(int64_t triangles, int64_t drawCalls) {
    _triangles = triangles;
    _drawCalls = drawCalls;
}

} // namespace Engine
