#pragma once
#include "Engine/Core/Bounds.h"
#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace Bot {

class BotView;

// The player's island under many screen points of one decision. The boxes the physics world
// keeps the island's colliders in are taken once, and a point whose ray passes beside them all
// is answered without a ray query: what BotView::PlayerGroundAt would say, for less.
class PlayerGround {
public:
    explicit PlayerGround(const BotView& view);
    std::optional<glm::vec3> At(glm::vec2 screen) const;

private:
    const BotView& _view;
    std::vector<Engine::Bounds> _boxes;
};

} // namespace Bot
