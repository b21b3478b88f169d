#pragma once
#include "Engine/Services/VibrationService.h"
#include <functional>

namespace Engine {

class Runtime;

// Vibration on this machine: handed to the platform's haptics hook when the backend set one and
// it played; otherwise a screen shake of that length that the backend draws. Logs one line each.
class LocalVibrationService : public VibrationService {
public:
    // Returns true when the device played the vibration itself.
    using HapticsHook = std::function<bool(int64_t milliseconds)>;

    explicit LocalVibrationService(Runtime& runtime) : _runtime(runtime) {}

    void Vibrate(int64_t milliseconds) override;
    void SetHapticsHook(HapticsHook hook) { _haptics = std::move(hook); }

    // The requested shake: 1 when it starts, falling to 0 when it is over (real time).
    float ShakeStrength() const;
    double ShakeSecondsRemaining() const;

private:
    Runtime& _runtime;
    HapticsHook _haptics;
    double _shakeStartedAt = 0;
    double _shakeSeconds = 0;
};

} // namespace Engine
