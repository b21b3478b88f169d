#include "Platform/MeshCache.h"
#include "Engine/Render/MeshFactory.h"

namespace Platform {

std::unique_ptr<GpuBuffer> MeshCache::MakeBuffer() {
    return std::make_unique<GpuBuffer>(std::vector<GpuBuffer::Attribute>{{3, offsetof(Vertex, position)},
                                                                         {3, offsetof(Vertex, normal)},
                                                                         {4, offsetof(Vertex, color)},
                                                                         {2, offsetof(Vertex, uv)}},
                                       sizeof(Vertex));
}

void MeshCache::Build(const Engine::Mesh& mesh, std::vector<Vertex>& vertices, std::vector<uint32_t>& indices) {
    const size_t n = mesh.positions.size();
    // Colours and texture coordinates may be missing or shorter than the positions: the rest get
    // white and (0, 0).
    auto color = [&](size_t i) { return i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1); };
    auto uv = [&](size_t i) { return i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0); };
    vertices.clear();
    indices.clear();
    // Normals are used only when there is one for each position; otherwise the mesh is faceted
    // below.
    if (mesh.normals.size() == n) {
        for (size_t i = 0; i < n; ++i) vertices.push_back({mesh.positions[i], mesh.normals[i], color(i), uv(i)});
        for (uint32_t index : mesh.indices)
            if (index < n) indices.push_back(index);
            else indices.push_back(0); // keeps sub-mesh ranges where they are
        return;
    }
    // Faceted: one vertex per corner, so index k of the mesh is vertex k and sub-meshes still fit.
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        uint32_t ids[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
        // A bad index collapses its triangle to a point, which draws nothing yet keeps later
        // triangles in their place.
        if (ids[0] >= n || ids[1] >= n || ids[2] >= n) ids[0] = ids[1] = ids[2] = 0;
        const glm::vec3 a = mesh.positions[ids[0]], b = mesh.positions[ids[1]], c = mesh.positions[ids[2]];
        glm::vec3 normal = glm::cross(b - a, c - a);
        float len = glm::length(normal);
        // A triangle without area has no direction to normalise; dividing by its zero length would
        // give NaN.
        normal = len > 0 ? normal / len : glm::vec3(0, 1, 0);
        for (uint32_t id : ids) {
            indices.push_back(uint32_t(vertices.size()));
            vertices.push_back({mesh.positions[id], normal, color(id), uv(id)});
        }
    }
}

std::unique_ptr<GpuBuffer> MeshCache::ShadowStandIn(glm::vec3 lo, glm::vec3 hi) {
    const auto sphere = Engine::MeshFactory::Sphere(0.5f, standInSegments, standInRings);
    std::vector<Vertex> vertices;
    // In a box 4 wide, a point at x = 0.5 lands 0.5 * 4 * 0.75 = 1.5 from the centre, where the
    // box's side is at 2.
    for (const glm::vec3& p : sphere->positions)
        vertices.push_back({(lo + hi) * 0.5f + p * (hi - lo) * standInFill, {0, 1, 0}, {1, 1, 1, 1}, {}});
    auto buffer = MakeBuffer();
    buffer->Upload(vertices, sphere->indices, false);
    return buffer;
}

const MeshCache::GpuMesh* MeshCache::Get(const std::shared_ptr<Engine::Mesh>& mesh) {
    if (!mesh || mesh->indices.size() < 3 || mesh->positions.empty()) return nullptr;
    Entry& e = _entries[mesh.get()];
    // The key is a bare address, which a new mesh may take over from a dead one; comparing the
    // locked source catches that even when the versions agree.
    if (!e.gpu.buffer || e.source.lock() != mesh || e.version != mesh->version) {
        std::vector<Vertex> vertices;
        std::vector<uint32_t> indices;
        Build(*mesh, vertices, indices);
        if (!e.gpu.buffer) e.gpu.buffer = MakeBuffer();
        e.gpu.buffer->Upload(vertices, indices, false);
        e.gpu.subMeshes.clear();
        for (size_t i = 0; i < mesh->SubMeshCount(); ++i) e.gpu.subMeshes.push_back(mesh->GetSubMesh(i));
        e.gpu.boundsMin = e.gpu.boundsMax = mesh->positions.front();
        for (const glm::vec3& p : mesh->positions) {
            e.gpu.boundsMin = glm::min(e.gpu.boundsMin, p);
            e.gpu.boundsMax = glm::max(e.gpu.boundsMax, p);
        }
        // Cleared first, so a mesh that no longer qualifies goes back to casting its own shadow.
        e.gpu.shadow.reset();
        if (mesh->SubMeshCount() == 1 && mesh->TriangleCount() > shadowStandInAbove)
            e.gpu.shadow = ShadowStandIn(e.gpu.boundsMin, e.gpu.boundsMax);
        e.source = mesh;
        e.version = mesh->version;
    }
    return &e.gpu;
}

void MeshCache::Sweep() {
    std::erase_if(_entries, [](const auto& kv) { return kv.second.source.expired(); });
}

} // namespace Platform
