/*
 * Replays recorded frame lengths on top of another clock.
 */
#include "App/RecordedClock.h"

namespace App {

RecordedClock::RecordedClock(Engine::InputScript script, const Engine::Time& time, std::unique_ptr<Engine::Clock> pace)
    : _script(std::move(script)), _time(time), _pace(std::move(pace)) {}

double RecordedClock::NextFrameDuration() {
    // Called even when its value goes unused, because the call does the pacing.
    const double paced = _pace->NextFrameDuration();
    return _script.DurationOf(long(_time.frameCount) + 1).value_or(paced);
}

} // namespace App
