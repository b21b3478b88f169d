#pragma once
#include "Engine/Core/FieldTraits.h"
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace Engine {

// A run of `indices` drawn with one material slot of the renderer (sub-mesh i uses material i).
struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
};

// Triangle mesh data, shared by renderers and mesh colliders. Triangles are wound clockwise when
// seen from outside (left-handed frame), three indices each: for a triangle (a, b, c) the vector
// glm::cross(b - a, c - a) points outward.
//
// File (Assets/Meshes/<Name>.json), see MeshFactory for the sizes and defaults:
//   { "primitive": "box", "size": [1, 1, 1] }
//   { "primitive": "cylinder" | "cone", "radius": 0.5, "height": 1, "segments": 24 }
//   { "primitive": "sphere", "radius": 0.5, "segments": 24, "rings": 12 }
//   { "primitive": "plane", "size": [10, 10] }
//   { "island": { "outline": [[x, z], ...], "height": 0, "rim": 0.15, "depth": 1.2,
//                 "bottomScale": 0.35, "uvScale": 1 } }
//   { "positions": [[x, y, z], ...], "indices": [0, 1, 2, ...], "normals": [[x, y, z], ...] }
class Mesh : public Asset {
    SKY_ASSET(Mesh, Asset)
public:
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals; // one per position, or empty
    std::vector<glm::vec4> colors;  // one per position, or empty (white)
    std::vector<glm::vec2> uvs;     // one per position, or empty
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes; // empty: one sub-mesh of every index
    uint64_t version = 0;           // bumped whenever the data changes, so users can rebuild what they derive

    size_t TriangleCount() const { return indices.size() / 3; }
    size_t SubMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
    SubMesh GetSubMesh(size_t i) const {
        return subMeshes.empty() ? SubMesh{0, uint32_t(indices.size())} : subMeshes.at(i);
    }
    void Changed() { ++version; }
};

} // namespace Engine
