#pragma once
#include <glm/glm.hpp>

namespace Engine {

// One live particle as the backend draws it: a camera-facing square of `size` at `position`.
struct Particle {
    glm::vec3 position{0};
    glm::vec3 velocity{0};
    float age = 0;
    float lifetime = 1;
    float size = 0;
    glm::vec4 color{1};
};

} // namespace Engine
