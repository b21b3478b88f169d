/*
 * Plays a vibration through the haptics hook or, when that declines, starts a screen shake whose
 * remaining time is worked out from the real-time clock at each query, so nothing has to count it
 * down.
 */
#include "Engine/Services/LocalVibrationService.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include <algorithm>

namespace Engine {

void LocalVibrationService::Vibrate(int64_t milliseconds) {
    if (milliseconds <= 0) return;
    if (_haptics && _haptics(milliseconds)) {
        Log::Format("Vibration: {} ms (haptics)", milliseconds);
        return;
    }
    _shakeStartedAt = _runtime.time.realtimeSinceStartup;
    _shakeSeconds = double(milliseconds) / 1000.0;
    Log::Format("Vibration: {} ms (screen shake)", milliseconds);
}

double LocalVibrationService::ShakeSecondsRemaining() const {
    return std::max(0.0, _shakeSeconds - (_runtime.time.realtimeSinceStartup - _shakeStartedAt));
}

// Falls linearly: 150 ms into a 200 ms shake, 0.05 / 0.2 gives 0.25. The check avoids dividing by
// zero before the first shake.
float LocalVibrationService::ShakeStrength() const {
    return _shakeSeconds > 0 ? float(ShakeSecondsRemaining() / _shakeSeconds) : 0.0f;
}

} // namespace Engine
