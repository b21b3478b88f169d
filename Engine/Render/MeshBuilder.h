#pragma once
#include "Engine/Render/Mesh.h"
#include <glm/glm.hpp>

namespace Engine {

// Collects triangles for MeshFactory. Each face is given with a hint of which way is out and is
// wound to match, so callers need not track winding through mirrored or reversed outlines.
class MeshBuilder {
public:
    explicit MeshBuilder(Mesh& mesh) : _mesh(mesh) {}

    uint32_t Vertex(glm::vec3 p, glm::vec3 normal, glm::vec2 uv);
    void Triangle(uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward);
    // A flat face with its own vertices; `uvs` per corner.
    void Face(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc);
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward, glm::vec2 ua, glm::vec2 ub,
              glm::vec2 uc, glm::vec2 ud);
    // Closes the current sub-mesh: every index added since the previous call.
    void EndSubMesh();

private:
    Mesh& _mesh;
    uint32_t _subMeshStart = 0;
};

} // namespace Engine
