/*
 * Connects a body component to its runtime's physics world. Velocities and sleep state are not
 * stored in the component: each accessor asks the world. Enabling creates the world if needed,
 * while the other methods only look it up.
 */
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace Engine {

SKY_REGISTER_COMPONENT(Rigidbody);

namespace {
// Null when the object is in no scene or its runtime has no world; callers turn that into zero,
// false or no action.
PhysicsWorld* WorldOf(const Component& c) {
    Scene* scene = c.GetSceneObject().GetScene();
    return scene ? PhysicsWorld::Find(scene->GetRuntime()) : nullptr;
}
} // namespace

glm::vec3 Rigidbody::Velocity() const {
    PhysicsWorld* world = WorldOf(*this);
    return world ? world->Velocity(*this) : glm::vec3(0);
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    if (PhysicsWorld* world = WorldOf(*this)) world->SetVelocity(*this, velocity);
}

glm::vec3 Rigidbody::AngularVelocity() const {
    PhysicsWorld* world = WorldOf(*this);
    return world ? world->AngularVelocity(*this) : glm::vec3(0);
}

bool Rigidbody::IsSleeping() const {
    PhysicsWorld* world = WorldOf(*this);
    return world && world->IsSleeping(*this);
}

// Uses the scene unchecked, so the object must be in one by now.
void Rigidbody::OnEnable() { PhysicsWorld::Of(GetSceneObject().GetScene()->GetRuntime()).Add(*this); }

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = WorldOf(*this)) world->Remove(*this);
}

} // namespace Engine
