#pragma once
#include "Engine/Services/VibrationService.h"
#include <vector>

namespace Engine {

// A test double: keeps every requested duration in order.
class RecordingVibrationService : public VibrationService {
public:
    std::vector<int64_t> vibrations;
    void Vibrate(int64_t milliseconds) override { vibrations.push_back(milliseconds); }
};

} // namespace Engine
