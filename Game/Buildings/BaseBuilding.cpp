/*
 * Ends a building: vibrates for an opponent's, spawns the wreck, if one is set, at the same
 * position but unrotated, then requests the object's destruction.
 */
#include "Game/Buildings/BaseBuilding.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Game/Settings/Vibration.h"

namespace Game {

SKY_REGISTER_COMPONENT(BaseBuilding);

void BaseBuilding::Destroy() {
    if (!isPlayer) Vibration::Vibrate(destroyVibration);
    if (destroyedBuilding) Engine::Instantiate(*destroyedBuilding, GetTransform().Position(), glm::quat(1, 0, 0, 0));
    Engine::Destroy(&GetSceneObject());
}

} // namespace Game
