#pragma once
#include "Engine/Core/FieldTraits.h"
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace Engine {

// Triangle mesh data, shared by renderers and mesh colliders. Triangles are wound clockwise when
// seen from outside (left-handed frame), three indices each.
class Mesh : public Asset {
    SKY_ASSET(Mesh, Asset)
public:
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals; // one per position, or empty
    std::vector<glm::vec4> colors;  // one per position, or empty (white)
    std::vector<glm::vec2> uvs;     // one per position, or empty
    std::vector<uint32_t> indices;
    uint64_t version = 0; // bumped whenever the data changes, so users can rebuild what they derive

    size_t TriangleCount() const { return indices.size() / 3; }
    void Changed() { ++version; }
};

} // namespace Engine
