#pragma once
#include <glm/glm.hpp>

namespace Platform {

// The colours and light of the world around the islands: one sun, a sky gradient, a sea.
struct RenderLook {
    glm::vec3 sunDirection = glm::normalize(glm::vec3(-0.45f, -0.8f, 0.35f)); // the way light travels
    glm::vec3 sunColor{1.0f, 0.96f, 0.88f};
    glm::vec3 skyAmbient{0.55f, 0.66f, 0.82f};    // light from above
    glm::vec3 groundAmbient{0.30f, 0.36f, 0.42f}; // light bounced from the sea, below
    glm::vec3 skyTop{0.36f, 0.62f, 0.92f};
    glm::vec3 skyHorizon{0.80f, 0.90f, 0.98f};
    glm::vec3 seaNear{0.09f, 0.47f, 0.66f};
    glm::vec3 seaFar{0.30f, 0.68f, 0.84f};
    float seaLevel = -6.0f;     // world height of the sea plane
    float hazeDistance = 70.0f; // the sea lightens, then fades into the sky, over this distance
    float shadowStrength = 0.35f;
};

} // namespace Platform
