#pragma once
#include <cstdint>

namespace Engine {

// The device's vibrator. Reached through VibrationService::Current(); the local one is
// installed on first use when the app has not installed one.
class VibrationService {
public:
    virtual ~VibrationService() = default;
    static VibrationService& Current();

    virtual void Vibrate(int64_t milliseconds) = 0;
};

} // namespace Engine
