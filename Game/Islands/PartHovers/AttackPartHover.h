#pragma once
#include "Game/Islands/IslandPart.h"
#include "Game/Islands/PartHovers/IPartHover.h"

namespace Game {

// Battle: the opponent's part, where the aim goes.
class AttackPartHover : public IPartHover {
public:
    bool CanHover(const IslandPart& part) const override { return !part.IsPlayer(); }
};

} // namespace Game
