#pragma once
#include <cstdint>

namespace Engine {
class VibrationService;
}

namespace Game {

// The one way the game vibrates: applies the player's setting, then asks the device.
class Vibration {
public:
    Vibration() = delete;
    static void Vibrate(int64_t milliseconds);

private:
    // The device's vibrator, obtained on first use and kept for the runtime's life.
    static Engine::VibrationService& Vibrator();
};

} // namespace Game
