#pragma once
#include "Engine/Core/Bounds.h"
#include "Engine/Core/Ray.h"
#include "Engine/Physics/RaycastHit.h"
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace Engine {

class Collider;

// Scene queries on the current runtime's physics world. A mask bit per layer; triggers are hit.
class Physics {
public:
    static constexpr uint32_t AllLayers = 0xffffffffu;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The closest hit within maxDistance.
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        uint32_t layerMask = AllLayers);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity, uint32_t layerMask = AllLayers);
    // One hit per collision object (a body counts once), nearest first.
    static std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance = Infinity,
                                              uint32_t layerMask = AllLayers);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              uint32_t layerMask = AllLayers);
    // The colliders touching `collider` at this moment, triggers included: the collider is first
    // brought to where its transform is now, so the answer does not wait for a physics step.
    static std::vector<Collider*> OverlapCollider(Collider& collider, uint32_t layerMask = AllLayers);
    // The colliders touching a sphere that is in no scene, where the last step put them.
    static std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, uint32_t layerMask = AllLayers);
    // The box the world holds `collider` in where the last step put it (its body's, for a solid
    // part of one): a ray that misses it cannot hit the collider. nullopt when it is not in the world.
    static std::optional<Bounds> ColliderBounds(const Collider& collider);
};

} // namespace Engine
