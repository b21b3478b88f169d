/*
 * Vertical sync is switched off once in Awake, while Update checks only the frame rate and writes
 * it when it differs.
 */
#include "Game/Display/FpsLocker.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"

namespace Game {

SKY_REGISTER_COMPONENT(FpsLocker);

void FpsLocker::Awake() {
    Engine::Time& time = Engine::Runtime::Current().time;
    time.vSyncCount = 0;
    time.targetFrameRate = target;
}

void FpsLocker::Update() {
    Engine::Time& time = Engine::Runtime::Current().time;
    if (time.targetFrameRate != target) time.targetFrameRate = target;
}

} // namespace Game
