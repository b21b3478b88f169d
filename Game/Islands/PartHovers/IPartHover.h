#pragma once

namespace Game {

class IslandPart;

// Whether an island part may light up under the pointer in the current phase.
class IPartHover {
public:
    virtual ~IPartHover() = default;
    virtual bool CanHover(const IslandPart& part) const = 0;
};

} // namespace Game
