/*
 * Queues shake requests on the current runtime; ones without a positive amplitude and duration are
 * dropped.
 */
#include "Engine/Render/ScreenShake.h"
#include "Engine/Core/Runtime.h"
#include <algorithm>

namespace Engine {

ScreenShake& ScreenShake::Current() { return Runtime::Current().Global<ScreenShake>(); }

void ScreenShake::Shake(float amplitude, float duration) {
    if (amplitude <= 0 || duration <= 0) return;
    Current().Add({amplitude, duration});
}

std::vector<ScreenShake::Request> ScreenShake::TakeAll() {
    std::vector<Request> out;
    // The swap empties the queue as it hands it over.
    out.swap(_pending);
    return out;
}

} // namespace Engine
