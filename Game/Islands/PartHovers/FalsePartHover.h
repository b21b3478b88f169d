/*
 * Refuses every part, whichever side it is on, so nothing lights up.
 */
#pragma once
#include "Game/Islands/IslandPart.h"
#include "Game/Islands/PartHovers/IPartHover.h"

namespace Game {

// Never.
class FalsePartHover : public IPartHover {
public:
    bool CanHover(const IslandPart&) const override { return false; }
};

} // namespace Game
