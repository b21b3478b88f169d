/*
 * Measures real time in two ways. The wall clock reads the steady system clock and can sleep to
 * hold a frame rate, while the stopwatch reads the current runtime's realtimeSinceStartup and so
 * follows whatever advances that value.
 */
#include "Engine/Core/Time.h"
#include "Engine/Core/Runtime.h"
#include <chrono>
#include <thread>
#include <utility>

namespace Engine {

namespace {
int64_t NowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
double RuntimeNow() { return Runtime::Current().time.realtimeSinceStartup; }
} // namespace

WallClock::WallClock() : _last(NowNanoseconds()) {}
WallClock::WallClock(const Time& pace) : _last(NowNanoseconds()), _pace(&pace) {}

double WallClock::NextFrameDuration() {
    const bool first = std::exchange(_first, false);
    if (_pace && _pace->vSyncCount == 0 && _pace->targetFrameRate > 0 && !first) {
        // Counted from the end of the previous call: a target of 60 allows about 16.67 ms between
        // frames.
        int64_t due = _last + int64_t(1e9 / _pace->targetFrameRate);
        if (NowNanoseconds() < due) std::this_thread::sleep_for(std::chrono::nanoseconds(due - NowNanoseconds()));
    }
    // Read again after the sleep, so the returned duration includes it and any oversleep.
    int64_t now = NowNanoseconds();
    double d = double(now - _last) * 1e-9;
    _last = now;
    return d;
}

void WallClock::Resync() { _last = NowNanoseconds(); }

void Stopwatch::Start() {
    // A second Start keeps the first mark, so the running span is not cut short.
    if (_running) return;
    _running = true;
    _startedAt = RuntimeNow();
}

void Stopwatch::Stop() {
    if (!_running) return;
    _accumulated += RuntimeNow() - _startedAt;
    _running = false;
}

void Stopwatch::Reset() {
    _running = false;
    _accumulated = 0;
}

void Stopwatch::Restart() {
    Reset();
    Start();
}

double Stopwatch::ElapsedSeconds() const { return _accumulated + (_running ? RuntimeNow() - _startedAt : 0.0); }

} // namespace Engine
