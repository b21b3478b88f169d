#include "Game/Islands/IslandPart.h"
#include "Engine/Core/ComponentRegistry.h"

namespace Game {

SKY_REGISTER_COMPONENT(IslandPart);

void IslandPart::ApplyPlayerState(bool side) {
    isPlayer = side;
    if (clouds) clouds->SetActive(!side);
    if (buildPoints) buildPoints->SetActive(!side);
    if (side) ApplyMaterials(playerMaterial, playerMaterial_border);
    else ApplyMaterials(enemyMaterial, enemyMaterial_border);
}

void IslandPart::ApplyMaterials(const std::shared_ptr<Engine::Material>&, const std::shared_ptr<Engine::Material>&) {}

} // namespace Game
