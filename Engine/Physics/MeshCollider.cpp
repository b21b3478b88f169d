/*
 * Describes a mesh collider's geometry as a fresh shape value and pushes mesh swaps to physics at
 * once.
 */
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Core/ComponentRegistry.h"

namespace Engine {

SKY_REGISTER_COMPONENT(MeshCollider);

ColliderShape MeshCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.mesh = sharedMesh;
    // An edit in place keeps the pointer equal, so only the version lets NeedsRebuild notice it.
    s.meshVersion = sharedMesh ? sharedMesh->version : 0;
    s.convex = convex;
    return s;
}

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    sharedMesh = std::move(mesh);
    Refresh();
}

} // namespace Engine
