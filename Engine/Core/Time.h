#pragma once
#include <cstdint>

namespace Engine {

// Frame timing of one runtime. Headless runs advance it by a fixed frame duration.
class Time {
public:
    float deltaTime = 0;         // game time of this frame (scaled)
    float unscaledDeltaTime = 0; // real time of this frame
    double frameDuration = 0;    // this frame's duration exactly as the clock gave it, for recordings
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    double time = 0; // game time since start-up
    double unscaledTime = 0;
    double realtimeSinceStartup = 0; // the runtime's monotonic real clock
    double fixedTime = 0;
    int64_t frameCount = 0;
    float maximumDeltaTime = 1.0f / 3.0f; // longer frames are cut so the game does not jump
    int maxFixedStepsPerFrame = 8;
    int targetFrameRate = -1; // -1: as fast as the platform allows
    int vSyncCount = 0;       // 0: off; n: wait for every n-th vertical blank
    bool inFixedStep = false;
};

// Reads the runtime's real clock. Headless runs use the fixed clock so that stopwatches agree with
// game time and results repeat.
class Clock {
public:
    virtual ~Clock() = default;
    // Real seconds that passed since the previous call (the first call returns the frame duration).
    virtual double NextFrameDuration() = 0;
    // Forgets the time since the last call (the app comes back from the background).
    virtual void Resync() {}
};

class FixedClock : public Clock {
public:
    explicit FixedClock(double frameDuration = 1.0 / 30.0) : _frameDuration(frameDuration) {}
    double NextFrameDuration() override { return _frameDuration; }

private:
    double _frameDuration;
};

// The monotonic wall clock. Given the runtime's time, it also paces frames to
// `targetFrameRate` while vertical sync is off (with vertical sync the swap paces them). The
// first frame has no frame before it to keep apart from: it never waits.
class WallClock : public Clock {
public:
    WallClock();
    explicit WallClock(const Time& pace);
    double NextFrameDuration() override;
    void Resync() override;

private:
    int64_t _last;
    const Time* _pace = nullptr;
    bool _first = true;
};

// Measures real time on the runtime's clock.
class Stopwatch {
public:
    void Start();
    void Stop();
    void Reset();
    void Restart();
    bool IsRunning() const { return _running; }
    double ElapsedSeconds() const;
    int64_t ElapsedMilliseconds() const { return int64_t(ElapsedSeconds() * 1000.0); }

private:
    bool _running = false;
    double _startedAt = 0;
    double _accumulated = 0;
};

} // namespace Engine
