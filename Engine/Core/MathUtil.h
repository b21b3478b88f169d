#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine::MathUtil {

// Euler angles in degrees: roll about z, then pitch about world x, then heading about world y
// (heading * pitch * roll). Reading back gives each angle in [0, 360).
glm::quat FromEuler(glm::vec3 degrees);
glm::vec3 ToEuler(const glm::quat& rotation);
// Turns +z towards `forward`, keeping `up` as close to up as possible.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});
float Repeat360(float degrees);

} // namespace Engine::MathUtil
