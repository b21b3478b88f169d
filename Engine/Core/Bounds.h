#pragma once
#include "Engine/Core/Ray.h"
#include <algorithm>
#include <cmath>

namespace Engine {

// An axis-aligned box: how the physics world keeps its objects apart before it looks closer.
struct Bounds {
    glm::vec3 min{0};
    glm::vec3 max{0};

    Bounds Grown(float by) const { return {min - by, max + by}; }

    // Whether the ray enters the box within `maxDistance` of its origin (a slab test; a ray
    // running along a face meets it).
    bool Meets(const Ray& ray, float maxDistance) const {
        const float length = glm::length(ray.direction);
        if (!(length > 0)) return false;
        const glm::vec3 d = ray.direction / length;
        float near = 0, far = maxDistance;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(d[i]) < 1e-12f) {
                if (ray.origin[i] < min[i] || ray.origin[i] > max[i]) return false;
                continue;
            }
            float t0 = (min[i] - ray.origin[i]) / d[i], t1 = (max[i] - ray.origin[i]) / d[i];
            if (t0 > t1) std::swap(t0, t1);
            near = std::max(near, t0);
            far = std::min(far, t1);
            if (near > far) return false;
        }
        return true;
    }
};

} // namespace Engine
