/*
 * Registers CleanupColliders, which adds no fields or callbacks of its own.
 */
#include "Game/Debug/CleanupColliders.h"
#include "Engine/Core/ComponentRegistry.h"

namespace Game {

SKY_REGISTER_COMPONENT(CleanupColliders);

} // namespace Game
