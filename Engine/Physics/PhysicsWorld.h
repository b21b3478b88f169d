#pragma once
#include "Engine/Core/Bounds.h"
#include "Engine/Core/Ray.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/RaycastHit.h"
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {

class BulletWorld;
class Collider;
class Rigidbody;
class TriggerTracker;

// The runtime's physics: steps the simulation at each fixed step, then tells the objects of
// trigger pairs that started or stopped overlapping. Colliders and bodies add themselves.
class PhysicsWorld : public FrameSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The runtime's world, added on first use.
    static PhysicsWorld& Of(Runtime& runtime);
    static PhysicsWorld* Find(Runtime& runtime);

    void FixedStep(float dt) override;

    glm::vec3 Gravity() const;
    void SetGravity(glm::vec3 gravity);

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask);
    std::vector<Collider*> Overlaps(Collider& collider, uint32_t layerMask);
    std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, uint32_t layerMask);
    std::optional<Bounds> ColliderBounds(const Collider& collider) const;
    size_t TriggerPairCount() const;
    // Collision objects in the simulation (bodies, colliders, triggers), for leak checks.
    size_t ObjectCount() const;

    // Called by the components.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Refresh(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    glm::vec3 Velocity(const Rigidbody& body) const;
    void SetVelocity(const Rigidbody& body, glm::vec3 velocity);
    glm::vec3 AngularVelocity(const Rigidbody& body) const;
    bool IsSleeping(const Rigidbody& body) const;

private:
    std::unique_ptr<BulletWorld> _bullet;
    std::unique_ptr<TriggerTracker> _triggers;
};

} // namespace Engine
