/*
 * Looks up the current runtime's vibration service and, when there is none, stores a new local one
 * so that later calls find it.
 */
#include "Engine/Services/VibrationService.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Services/LocalVibrationService.h"

namespace Engine {

VibrationService& VibrationService::Current() {
    Runtime& runtime = Runtime::Current();
    if (auto* service = runtime.Service<VibrationService>()) return *service;
    auto local = std::make_shared<LocalVibrationService>(runtime);
    runtime.SetService<VibrationService>(local);
    return *local;
}

} // namespace Engine
