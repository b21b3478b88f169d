#pragma once
#include "Engine/Physics/Collider.h"
#include "Engine/Render/Mesh.h"

namespace Engine {

// A triangle mesh. Alone it is an exact static surface; on a rigid body (or with `convex`) it
// collides as the convex hull of its vertices. Rebuilt when the mesh or its version changes.
class MeshCollider : public Collider {
    SKY_COMPONENT(MeshCollider, Collider)
public:
    std::shared_ptr<Mesh> sharedMesh;
    bool convex = false;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("sharedMesh", sharedMesh);
        v("convex", convex);
    }

    ColliderShape Shape() const override;
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
};

} // namespace Engine
