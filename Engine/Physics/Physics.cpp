/*
 * Static front for scene queries: each call ends at the current runtime's PhysicsWorld, found
 * through Of, so a query made before any collider exists creates the world. The overloads taking
 * an origin and direction pack them into a Ray and forward to the Ray versions. No state is kept
 * here.
 */
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace Engine {

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    return Raycast(Ray{origin, direction}, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    return PhysicsWorld::Of(Runtime::Current()).Raycast(ray, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            uint32_t layerMask) {
    return RaycastAll(Ray{origin, direction}, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask) {
    return PhysicsWorld::Of(Runtime::Current()).RaycastAll(ray, maxDistance, layerMask);
}

// Searches the current runtime's world, whichever runtime the collider belongs to, so the
// collider's own runtime has to be the current one.
std::vector<Collider*> Physics::OverlapCollider(Collider& collider, uint32_t layerMask) {
    return PhysicsWorld::Of(Runtime::Current()).Overlaps(collider, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 center, float radius, uint32_t layerMask) {
    return PhysicsWorld::Of(Runtime::Current()).OverlapSphere(center, radius, layerMask);
}

std::optional<Bounds> Physics::ColliderBounds(const Collider& collider) {
    return PhysicsWorld::Of(Runtime::Current()).ColliderBounds(collider);
}

} // namespace Engine
