#pragma once
#include "Engine/Physics/Collider.h"

namespace Engine {

// An axis-aligned box in the object's local space.
class BoxCollider : public Collider {
    SKY_COMPONENT(BoxCollider, Collider)
public:
    glm::vec3 center{0};
    glm::vec3 size{1};

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("center", center);
        v("size", size);
    }

    ColliderShape Shape() const override;
};

} // namespace Engine
