/*
 * Finds the runtime's advert service; when none is set, builds a local one tied to that runtime
 * and installs it there.
 */
#include "Engine/Services/AdvertService.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Services/LocalAdvertService.h"

namespace Engine {

AdvertService& AdvertService::Current() {
    Runtime& runtime = Runtime::Current();
    if (auto* service = runtime.Service<AdvertService>()) return *service;
    auto local = std::make_shared<LocalAdvertService>(runtime);
    runtime.SetService<AdvertService>(local);
    return *local;
}

} // namespace Engine
