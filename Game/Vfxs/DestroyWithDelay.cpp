/*
 * Start sets a timer that removes the effect once `delay` seconds have passed.
 */
#include "Game/Vfxs/DestroyWithDelay.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"

namespace Game {

SKY_REGISTER_COMPONENT(DestroyWithDelay);

void DestroyWithDelay::Start() {
    Invoke("Destroy", delay, [this] { Destroy(); });
}

// Removes the whole scene object, so its other components go too.
void DestroyWithDelay::Destroy() { Engine::Destroy(&GetSceneObject()); }

} // namespace Game
