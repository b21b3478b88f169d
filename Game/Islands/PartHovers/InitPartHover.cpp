/*
 * Allows the player's part only while a building preview is under way.
 */
#include "Game/Islands/PartHovers/InitPartHover.h"
#include "Engine/Core/Runtime.h"
#include "Game/Buildings/PreviewBuildBuildings.h"

namespace Game {

bool InitPartHover::CanHover(const IslandPart& part) const {
    // Looked up on each call; without a preview nothing may light.
    auto* preview = Engine::FindObjectOfType<PreviewBuildBuildings>();
    return preview && preview->IsBuilding() && part.IsPlayer();
}

} // namespace Game
