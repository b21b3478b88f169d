#pragma once
#include "Engine/Core/Component.h"
#include <glm/glm.hpp>

namespace Engine {

// Makes the colliders of its object (and of children without a body of their own) move as one
// under physics. A kinematic body follows its transform and pushes others; switching the fields
// at run time takes effect at the next physics step.
class Rigidbody : public Component {
    SKY_COMPONENT(Rigidbody, Component)
public:
    float mass = 1;
    bool useGravity = true;
    bool isKinematic = false;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("mass", mass);
        v("useGravity", useGravity);
        v("isKinematic", isKinematic);
    }

    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 velocity);
    glm::vec3 AngularVelocity() const;
    // True once the solver has put the body to rest.
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
