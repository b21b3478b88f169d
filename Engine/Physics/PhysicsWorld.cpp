/*
 * Divides physics between BulletWorld, which runs the simulation and answers queries, and
 * TriggerTracker, which remembers the overlapping trigger pairs. Components enter through Add and
 * leave through Remove, and FixedStep advances both halves in order. The per-body accessors first
 * look up the body's simulated counterpart.
 */
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/BulletWorld.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Physics/TriggerTracker.h"

namespace Engine {

PhysicsWorld::PhysicsWorld()
    : _bullet(std::make_unique<BulletWorld>()), _triggers(std::make_unique<TriggerTracker>()) {}

// Defined here because the unique_ptr members need the complete BulletWorld and TriggerTracker
// types to delete them, and the header only declares those.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Runtime& runtime) {
    if (PhysicsWorld* world = Find(runtime)) return *world;
    return runtime.AddSystem(std::make_unique<PhysicsWorld>());
}

PhysicsWorld* PhysicsWorld::Find(Runtime& runtime) { return runtime.GetSystem<PhysicsWorld>(); }

// The order matters: changed fields go in before the step, and trigger handlers run last, once the
// simulation has finished, so a handler that removes colliders cannot do so in the middle of a
// step.
void PhysicsWorld::FixedStep(float dt) {
    _bullet->SyncAll();
    _bullet->Step(dt);
    _bullet->WriteBack();
    _triggers->AfterStep(*_bullet);
}

glm::vec3 PhysicsWorld::Gravity() const { return _bullet->Gravity(); }

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    _bullet->SetGravity(gravity);
    // The same sync that opens FixedStep runs here at once rather than at the next step.
    _bullet->SyncAll();
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    return _bullet->Raycast(ray, maxDistance, layerMask, hit);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask) {
    return _bullet->RaycastAll(ray, maxDistance, layerMask);
}

std::vector<Collider*> PhysicsWorld::Overlaps(Collider& collider, uint32_t layerMask) {
    return _bullet->Overlaps(collider, layerMask);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, uint32_t layerMask) {
    return _bullet->OverlapSphere(center, radius, layerMask);
}

std::optional<Bounds> PhysicsWorld::ColliderBounds(const Collider& collider) const {
    return _bullet->ColliderBounds(collider);
}

size_t PhysicsWorld::TriggerPairCount() const { return _triggers->PairCount(); }
size_t PhysicsWorld::ObjectCount() const { return _bullet->ObjectCount(); }

void PhysicsWorld::Add(Collider& collider) { _bullet->Add(collider); }

void PhysicsWorld::Remove(Collider& collider) {
    // A serial of 0 leaves the tracker alone. Otherwise the collider's pairs are dropped from the
    // remembered set, so the next step does not see them as ended.
    if (uint64_t serial = _bullet->Remove(collider)) _triggers->Forget(serial);
}

void PhysicsWorld::Refresh(Collider& collider) { _bullet->Refresh(collider); }
void PhysicsWorld::Add(Rigidbody& body) { _bullet->Add(body); }
void PhysicsWorld::Remove(Rigidbody& body) { _bullet->Remove(body); }

glm::vec3 PhysicsWorld::Velocity(const Rigidbody& body) const {
    const auto* b = _bullet->Find(body);
    // A body with no simulated counterpart reads as zero velocity.
    return b ? _bullet->Velocity(*b) : glm::vec3(0);
}

// Without a counterpart the value is dropped, not kept for when the body is added.
void PhysicsWorld::SetVelocity(const Rigidbody& body, glm::vec3 velocity) {
    if (auto* b = _bullet->Find(body)) _bullet->SetVelocity(*b, velocity);
}

glm::vec3 PhysicsWorld::AngularVelocity(const Rigidbody& body) const {
    const auto* b = _bullet->Find(body);
    return b ? _bullet->AngularVelocity(*b) : glm::vec3(0);
}

bool PhysicsWorld::IsSleeping(const Rigidbody& body) const {
    const auto* b = _bullet->Find(body);
    return b && _bullet->IsSleeping(*b);
}

} // namespace Engine
