#pragma once
#include "Engine/Physics/Collider.h"

namespace Engine {

// A sphere; the object's largest scale axis scales the radius.
class SphereCollider : public Collider {
    SKY_COMPONENT(SphereCollider, Collider)
public:
    glm::vec3 center{0};
    float radius = 0.5f;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("center", center);
        v("radius", radius);
    }

    ColliderShape Shape() const override;
    void SetRadius(float value);
};

} // namespace Engine
