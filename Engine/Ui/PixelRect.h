#pragma once
#include <glm/glm.hpp>

namespace Engine {

// An axis-aligned screen rectangle in pixels, origin bottom-left, y up (as the pointer).
struct PixelRect {
    glm::vec2 min{0};
    glm::vec2 size{0};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    // Edges included, so a tap on a border pixel still counts.
    bool Contains(glm::vec2 p) const {
        return size.x > 0 && size.y > 0 && p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x &&
               p.y <= min.y + size.y;
    }
    bool operator==(const PixelRect&) const = default;
};

} // namespace Engine
