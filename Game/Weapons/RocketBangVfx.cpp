/*
 * Shows an impact's explosion, choosing the land or the water effect by whether a downward ray
 * meets an island part. Burnt ground is added on land only.
 */
#include "Game/Weapons/RocketBangVfx.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/Physics.h"
#include "Game/Islands/IslandPart.h"

namespace Game {

SKY_REGISTER_COMPONENT(RocketBangVfx);

void RocketBangVfx::StartVfx() {
    const glm::vec3 position = GetTransform().Position();
    const bool land = IsIsland(position);
    ActivateVfx(land ? bangVfx.Get() : waterBangVfx.Get());
    if (land && fireEarth) Engine::Instantiate(*fireEarth, position, glm::quat(1, 0, 0, 0));
}

void RocketBangVfx::ActivateVfx(Engine::SceneObject* vfx) {
    if (!vfx) return;
    vfx->GetTransform().SetParent(nullptr);
    vfx->SetActive(true);
    // Set after the detach: with no parent, this is the world rotation, so the rocket's pitch does
    // not tilt the effect.
    vfx->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
}

bool RocketBangVfx::IsIsland(glm::vec3 position) {
    // An impact at height 2 is probed from 7 down to -3.
    const auto hits =
        Engine::Physics::RaycastAll(position + glm::vec3(0, islandRayRise, 0), {0, -1, 0}, islandRayLength);
    // The island part must sit on the object that was hit; its parents do not count.
    for (const auto& hit : hits)
        if (hit.object && hit.object->GetComponent<IslandPart>()) return true;
    return false;
}

} // namespace Game
