/*
 * Registers the box component and passes its center and size, unscaled, to the physics world as a
 * shape description.
 */
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Core/ComponentRegistry.h"

namespace Engine {

SKY_REGISTER_COMPONENT(BoxCollider);

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

} // namespace Engine
