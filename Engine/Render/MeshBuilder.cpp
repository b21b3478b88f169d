/*
 * Appends vertices and triangles to a Mesh it does not own. Face and Quad compute a normal, add
 * their own vertices and pass them to Triangle, which settles the winding; EndSubMesh then groups
 * the indices added so far.
 */
#include "Engine/Render/MeshBuilder.h"

namespace Engine {

uint32_t MeshBuilder::Vertex(glm::vec3 p, glm::vec3 normal, glm::vec2 uv) {
    _mesh.positions.push_back(p);
    _mesh.normals.push_back(normal);
    _mesh.uvs.push_back(uv);
    return uint32_t(_mesh.positions.size() - 1);
}

void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward) {
    const auto& p = _mesh.positions;
    // Swapping two corners reverses the triangle, so its cross product ends up on the side of the
    // hint.
    if (glm::dot(glm::cross(p[b] - p[a], p[c] - p[a]), outward) < 0) std::swap(b, c);
    _mesh.indices.insert(_mesh.indices.end(), {a, b, c});
}

void MeshBuilder::Face(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward, glm::vec2 ua, glm::vec2 ub,
                       glm::vec2 uc) {
    glm::vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, outward) < 0) n = -n;
    float len = glm::length(n);
    // A face without area has no direction of its own and takes the hint, which must then not be
    // zero.
    n = len > 0 ? n / len : glm::normalize(outward);
    Triangle(Vertex(a, n, ua), Vertex(b, n, ub), Vertex(c, n, uc), outward);
}

void MeshBuilder::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward, glm::vec2 ua,
                       glm::vec2 ub, glm::vec2 uc, glm::vec2 ud) {
    // The normal of the whole quad (Newell's method), so both halves shade alike.
    glm::vec3 n = glm::cross(c - a, d - b);
    if (glm::dot(n, outward) < 0) n = -n;
    float len = glm::length(n);
    n = len > 0 ? n / len : glm::normalize(outward);
    uint32_t ia = Vertex(a, n, ua), ib = Vertex(b, n, ub), ic = Vertex(c, n, uc), id = Vertex(d, n, ud);
    Triangle(ia, ib, ic, n);
    Triangle(ia, ic, id, n);
}

void MeshBuilder::EndSubMesh() {
    uint32_t end = uint32_t(_mesh.indices.size());
    // Indices added after the last call belong to no sub-mesh, so finish each shape with one.
    _mesh.subMeshes.push_back({_subMeshStart, end - _subMeshStart});
    _subMeshStart = end;
}

} // namespace Engine
