#pragma once
#include <glm/glm.hpp>

namespace Engine {

class Collider;
class Rigidbody;
class SceneObject;

// What a ray met. `object` is the rigid body's object where the collider belongs to a body,
// otherwise the collider's own object. Valid until the next frame's destructions.
struct RaycastHit {
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    SceneObject* object = nullptr;
};

} // namespace Engine
