#include "Engine/Core/FramePacer.h"

namespace Engine {

bool FramePacer::Due(double now, int rate) {
    if (rate <= 0) {
        _started = false;
        return true;
    }
    const double period = 1.0 / rate;
    // Display intervals jitter around their period: a call a little early still takes its frame,
    // and the next one falls due a whole period after this one was due, so the rate holds.
    const double slack = period / 4;
    if (_started && now < _next - slack) return false;
    // After a stall (a hidden page, a slow frame) the count starts again rather than catching up.
    _next = _started && now - _next < period ? _next + period : now + period;
    _started = true;
    return true;
}

} // namespace Engine
