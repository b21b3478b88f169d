/*
 * Finds the runtime's analytics service; when none is set, installs a local one without a file,
 * whose SendNow just empties the buffer.
 */
#include "Engine/Services/AnalyticsService.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Services/LocalAnalyticsService.h"

namespace Engine {

AnalyticsService& AnalyticsService::Current() {
    Runtime& runtime = Runtime::Current();
    if (auto* service = runtime.Service<AnalyticsService>()) return *service;
    auto local = std::make_shared<LocalAnalyticsService>(std::nullopt);
    runtime.SetService<AnalyticsService>(local);
    return *local;
}

} // namespace Engine
