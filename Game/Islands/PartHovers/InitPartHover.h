#pragma once
#include "Game/Islands/IslandPart.h"
#include "Game/Islands/PartHovers/IPartHover.h"

namespace Game {

// Opening placement: the player's part, while a building is dragged.
class InitPartHover : public IPartHover {
public:
    bool CanHover(const IslandPart& part) const override;
};

} // namespace Game
