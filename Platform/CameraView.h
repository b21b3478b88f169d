#pragma once
#include <glm/glm.hpp>

namespace Platform {

// What the drawing needs of the main camera for one frame.
struct CameraView {
    glm::mat4 view{1};
    glm::mat4 projection{1};
    glm::vec3 position{0};
    glm::vec3 forward{0, 0, 1};
    glm::vec3 background{0.36f, 0.62f, 0.92f};

    glm::mat4 ViewProjection() const { return projection * view; }
};

} // namespace Platform
