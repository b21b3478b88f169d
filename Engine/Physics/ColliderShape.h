#pragma once
#include <glm/glm.hpp>
#include <memory>

namespace Engine {

class Mesh;

// A collider's geometry in its object's local space, before the object's scale. Physics compares
// it step by step, so plain field writes on a collider take effect at the next step.
struct ColliderShape {
    enum class Kind { Box, Sphere, Mesh };
    Kind kind = Kind::Box;
    glm::vec3 center{0};
    glm::vec3 size{1};   // box
    float radius = 0.5f; // sphere
    std::shared_ptr<Mesh> mesh;
    uint64_t meshVersion = 0;
    bool convex = false;

    // Differences that need a new shape, rather than an update of the current one.
    bool NeedsRebuild(const ColliderShape& o) const {
        return kind != o.kind || size != o.size || mesh != o.mesh || meshVersion != o.meshVersion || convex != o.convex;
    }
};

} // namespace Engine
