/*
 * Ties a collider's enabled lifetime to its runtime's physics world: enabling adds it, creating
 * the world if needed, while disabling and refreshing only use a world that already exists.
 */
#include "Engine/Physics/Collider.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody.h"

namespace Engine {

namespace {
Runtime& RuntimeOf(const Component& c) { return c.GetSceneObject().GetScene()->GetRuntime(); }
} // namespace

// Bodies that are not live are passed over, so a disabled body lets one higher up claim the
// collider.
Rigidbody* Collider::AttachedRigidbody() const {
    for (const SceneObject* o = &GetSceneObject(); o; o = o->Parent())
        for (Rigidbody* body : o->GetComponents<Rigidbody>())
            if (body->IsLive()) return body;
    return nullptr;
}

void Collider::OnEnable() { PhysicsWorld::Of(RuntimeOf(*this)).Add(*this); }

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find(RuntimeOf(*this))) world->Remove(*this);
}

void Collider::Refresh() {
    if (!IsLive()) return;
    if (PhysicsWorld* world = PhysicsWorld::Find(RuntimeOf(*this))) world->Refresh(*this);
}

} // namespace Engine
