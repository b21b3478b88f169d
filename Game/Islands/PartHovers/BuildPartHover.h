#pragma once
#include "Game/Islands/IslandPart.h"
#include "Game/Islands/PartHovers/IPartHover.h"

namespace Game {

// Build phase: the player's part.
class BuildPartHover : public IPartHover {
public:
    bool CanHover(const IslandPart& part) const override { return part.IsPlayer(); }
};

} // namespace Game
