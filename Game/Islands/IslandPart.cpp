/*
 * Switches an island between its two looks and casts pointer rays at island ground.
 * ApplyPlayerState records the side, shows or hides the opponent's extras and picks the pair of
 * materials, which ApplyMaterials then puts on the renderer.
 */
#include "Game/Islands/IslandPart.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshRenderer.h"

namespace Game {

SKY_REGISTER_COMPONENT(IslandPart);

bool IslandPart::RaycastUnder(const Engine::Camera& camera, glm::vec2 screenPoint, float maxDistance,
                              Engine::RaycastHit& hit) {
    return Engine::Physics::Raycast(camera.ScreenPointToRay(screenPoint), hit, maxDistance, layerMask);
}

void IslandPart::ApplyPlayerState(bool side) {
    isPlayer = side;
    if (clouds) clouds->SetActive(!side);
    if (buildPoints) buildPoints->SetActive(!side);
    if (side) ApplyMaterials(playerMaterial, playerMaterial_border);
    else ApplyMaterials(enemyMaterial, enemyMaterial_border);
}

// Slot 0 is the border, slot 1 the surface; further slots stay as authored.
void IslandPart::ApplyMaterials(const std::shared_ptr<Engine::Material>& surface,
                                const std::shared_ptr<Engine::Material>& border) {
    auto* renderer = GetComponent<Engine::MeshRenderer>();
    if (!renderer) return;
    // This is a copy of the list, so the changes take effect only through SetMaterials below.
    auto materials = renderer->GetMaterials();
    // Grows a shorter list so that both slots exist; a list of four keeps its slots 2 and 3.
    if (materials.size() < 2) materials.resize(2);
    materials[0] = border;
    materials[1] = surface;
    renderer->SetMaterials(std::move(materials));
}

} // namespace Game
