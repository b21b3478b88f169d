/*
 * Describes a sphere collider's geometry and applies a radius set through the setter at once.
 */
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Core/ComponentRegistry.h"

namespace Engine {

SKY_REGISTER_COMPONENT(SphereCollider);

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

// NeedsRebuild ignores the radius, so this change does not call for a new shape.
void SphereCollider::SetRadius(float value) {
    radius = value;
    Refresh();
}

} // namespace Engine
