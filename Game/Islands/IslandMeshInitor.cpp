/*
 * Hands the filter's mesh to each MeshCollider on this object; without a filter the colliders are
 * left alone.
 */
#include "Game/Islands/IslandMeshInitor.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Physics/MeshCollider.h"

namespace Game {

SKY_REGISTER_COMPONENT(IslandMeshInitor);

void IslandMeshInitor::Awake() {
    if (!meshFilter) return;
    for (auto* collider : GetSceneObject().GetComponents<Engine::MeshCollider>())
        collider->SetSharedMesh(meshFilter->mesh);
}

} // namespace Game
