#pragma once
#include <glm/glm.hpp>

namespace Engine {

// A half-line: where it starts and where it heads (normalised by whoever casts it). Cameras make
// them from screen points and physics casts them, so it belongs to neither.
struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};

    glm::vec3 GetPoint(float distance) const { return origin + glm::normalize(direction) * distance; }
};

} // namespace Engine
