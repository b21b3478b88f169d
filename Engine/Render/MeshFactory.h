#pragma once
#include "Engine/Render/Mesh.h"
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace Engine {

// The shape of a floating island: a flat top over an outline in the ground plane, a short upright
// rim, then an underside that tapers to a smaller copy of the outline.
struct IslandShape {
    std::vector<glm::vec2> outline; // (x, z) corners of a simple polygon, either winding
    float height = 0;               // y of the top surface
    float rim = 0.15f;              // height of the upright edge below the top
    float depth = 1.2f;             // from the top surface down to the bottom
    float bottomScale = 0.35f;      // size of the bottom outline relative to the top (0..1]
    float uvScale = 1;              // uvs per world unit

    template <class V>
    void Fields(V& v) {
        v("outline", outline);
        v("height", height);
        v("rim", rim);
        v("depth", depth);
        v("bottomScale", bottomScale);
        v("uvScale", uvScale);
    }
};

// Closed primitives centred on the origin, with face normals and uvs. Flat faces share no
// vertices, so normals stay crisp.
class MeshFactory {
public:
    // The most corners an island file may give its outline; authored coasts have a few dozen.
    static constexpr size_t maxIslandCorners = 20000;

    static std::shared_ptr<Mesh> Box(glm::vec3 size = glm::vec3(1));
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1, int segments = 24);
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1, int segments = 24);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 12);
    // One-sided, facing up (+y), in the ground plane.
    static std::shared_ptr<Mesh> Plane(glm::vec2 size = glm::vec2(10));
    // Sub-mesh 0 is the border (rim and underside), sub-mesh 1 the top surface, matching the
    // island's material slots. Empty when the outline has fewer than three corners or crosses
    // itself.
    static std::shared_ptr<Mesh> Island(const IslandShape& shape);

    // Ear clipping of a simple polygon: index triples into `polygon`, wound like the polygon.
    static std::vector<uint32_t> Triangulate(const std::vector<glm::vec2>& polygon);
};

} // namespace Engine
