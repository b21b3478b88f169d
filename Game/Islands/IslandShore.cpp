/*
 * Builds a collision wall around an island from its drawn mesh. Awake picks the surface submesh,
 * Wall finds the edges that belong to a single triangle and stands an upright quad on each, and
 * the result goes to the mesh colliders on this object.
 */
#include "Game/Islands/IslandShore.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Physics/MeshCollider.h"
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace Game {

SKY_REGISTER_COMPONENT(IslandShore);

void IslandShore::CheckFields(Engine::LoadContext& ctx) const {
    ctx.Require(below >= 0, "below", "expected 0 or more");
    ctx.Require(above > 0, "above", "expected a height above 0");
}

void IslandShore::Awake() {
    if (!island || !island->mesh) return;
    // Submesh 1 is the surface when there are two or more; a mesh with one submesh uses number 0.
    auto wall = Wall(*island->mesh, std::min<size_t>(1, island->mesh->SubMeshCount() - 1), below, above);
    for (auto* collider : GetSceneObject().GetComponents<Engine::MeshCollider>()) collider->SetSharedMesh(wall);
}

namespace {
// Corners are matched by position: flat faces may not share their vertices.
using Key = std::tuple<long, long, long>;
// Rounds to steps of 0.0001, so x values of 0.12341 and 0.12344 both become 1234 and count as one
// corner.
Key KeyOf(glm::vec3 p) {
    constexpr float grid = 1e4f;
    return {std::lround(p.x * grid), std::lround(p.y * grid), std::lround(p.z * grid)};
}
} // namespace

std::shared_ptr<Engine::Mesh> IslandShore::Wall(const Engine::Mesh& mesh, size_t subMesh, float below, float above) {
    auto wall = std::make_shared<Engine::Mesh>();
    const Engine::SubMesh part = mesh.GetSubMesh(subMesh);
    // An edge of the surface used by one triangle only lies on its coast.
    std::map<std::pair<Key, Key>, std::pair<int, std::pair<glm::vec3, glm::vec3>>> edges;
    for (uint32_t t = part.indexStart; t + 2 < part.indexStart + part.indexCount; t += 3) {
        for (int e = 0; e < 3; ++e) {
            glm::vec3 a = mesh.positions.at(mesh.indices.at(t + e)),
                      b = mesh.positions.at(mesh.indices.at(t + (e + 1) % 3));
            Key ka = KeyOf(a), kb = KeyOf(b);
            // The smaller key goes first, so two triangles that run along an edge in opposite
            // directions share one entry. In a square of two triangles the diagonal reaches 2 and
            // the four sides stay at 1.
            auto& entry = edges[ka < kb ? std::pair{ka, kb} : std::pair{kb, ka}];
            entry.first++;
            entry.second = {a, b};
        }
    }
    // One height serves the whole coast, so the wall is level even where the ground is not. With a
    // top of 2, below 0.1 and above 1, it runs from 1.9 to 3.
    float top = -INFINITY;
    for (auto& [key, entry] : edges)
        if (entry.first == 1) top = std::max({top, entry.second.first.y, entry.second.second.y});
    for (auto& [key, entry] : edges) {
        if (entry.first != 1) continue;
        auto [a, b] = entry.second;
        const auto base = uint32_t(wall->positions.size());
        for (glm::vec3 p : {a, b}) {
            wall->positions.push_back({p.x, top - below, p.z});
            wall->positions.push_back({p.x, top + above, p.z});
        }
        // Corners lie as a low, a high, b low, b high, so these two triangles fill the quad. The
        // second quad starts at base 4.
        for (uint32_t i : {0u, 1u, 3u, 0u, 3u, 2u}) wall->indices.push_back(base + i);
    }
    wall->Changed();
    return wall;
}

} // namespace Game
