#pragma once
#include "Engine/Render/Mesh.h"
#include "Platform/GpuBuffer.h"
#include <memory>
#include <unordered_map>
#include <vector>

namespace Platform {

// GPU copies of meshes, rebuilt when a mesh's version changes and dropped once the mesh is gone.
// A mesh without normals is drawn faceted: each triangle gets its own face normal. A detailed
// round mesh of one part (cloud puffs, domes, dishes) casts its shadow through a stand-in: a
// low-poly ellipsoid filling its box, whose soft shadow reads the same at a fraction of the cost.
class MeshCache {
public:
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
        glm::vec4 color;
        glm::vec2 uv;
    };
    struct GpuMesh {
        std::unique_ptr<GpuBuffer> buffer;
        std::vector<Engine::SubMesh> subMeshes;
        glm::vec3 boundsMin{0}, boundsMax{0};
        std::unique_ptr<GpuBuffer> shadow; // null: the mesh casts its shadow itself
    };
    // Meshes with more triangles than this, in one part, cast shadows through a stand-in.
    static constexpr size_t shadowStandInAbove = 200;
    static constexpr int standInSegments = 8, standInRings = 3;
    static constexpr float standInFill = 0.75f; // of the box: a round mesh does not reach its corners

    // Null for a mesh with nothing to draw.
    const GpuMesh* Get(const std::shared_ptr<Engine::Mesh>& mesh);
    void Sweep();

private:
    static std::unique_ptr<GpuBuffer> MakeBuffer();
    // The vertices and indices drawn for a mesh with positions (faceted when it has no normals).
    static void Build(const Engine::Mesh& mesh, std::vector<Vertex>& vertices, std::vector<uint32_t>& indices);
    static std::unique_ptr<GpuBuffer> ShadowStandIn(glm::vec3 boundsMin, glm::vec3 boundsMax);

    struct Entry {
        std::weak_ptr<Engine::Mesh> source;
        uint64_t version = 0;
        GpuMesh gpu;
    };
    std::unordered_map<const Engine::Mesh*, Entry> _entries;
};

} // namespace Platform
