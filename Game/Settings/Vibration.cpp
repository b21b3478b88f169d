#include "Game/Settings/Vibration.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Services/VibrationService.h"
#include "Game/Settings/VibrationSetting.h"

namespace Game {

namespace {
struct VibratorHandle {
    Engine::VibrationService* service = nullptr;
};
} // namespace

Engine::VibrationService& Vibration::Vibrator() {
    auto& handle = Engine::Runtime::Current().Global<VibratorHandle>();
    if (!handle.service) handle.service = &Engine::VibrationService::Current();
    return *handle.service;
}

void Vibration::Vibrate(int64_t milliseconds) {
    if (Engine::Runtime::Current().Replaying()) return; // a continued match's replay is not felt
    // A scene without the switch still honours the stored choice rather than failing.
    auto* setting = Engine::FindObjectOfType<VibrationSetting>();
    bool on = setting ? setting->IsVibration() : VibrationSetting::Stored();
    if (on) Vibrator().Vibrate(milliseconds);
}

} // namespace Game
