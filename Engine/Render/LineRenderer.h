#pragma once
#include "Engine/Render/Renderer.h"
#include <glm/glm.hpp>
#include <vector>

namespace Engine {

// A strip through points, `startWidth` wide at the first point and `endWidth` at the last, its
// colour blended from `startColor` to `endColor` along the points (times the renderer's material
// colour and tint). The backend draws it as a ribbon facing the camera. Points are world
// coordinates, or the object's local ones when `useWorldSpace` is off.
class LineRenderer : public Renderer {
    SKY_COMPONENT(LineRenderer, Renderer)
public:
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    glm::vec4 startColor{1};
    glm::vec4 endColor{1};
    bool useWorldSpace = true;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("positions", _positions);
        v("startWidth", startWidth);
        v("endWidth", endWidth);
        v("startColor", startColor);
        v("endColor", endColor);
        v("useWorldSpace", useWorldSpace);
    }

    int PositionCount() const { return int(_positions.size()); }
    // New points start at the origin; extra points are dropped.
    void SetPositionCount(int count);
    glm::vec3 GetPosition(int index) const;
    // Ignored for an index outside [0, PositionCount()).
    void SetPosition(int index, glm::vec3 position);
    // Replaces every point at once; the count follows the list.
    void SetPositions(std::vector<glm::vec3> positions) { _positions = std::move(positions); }
    const std::vector<glm::vec3>& Positions() const { return _positions; }

    // Where point i is drawn, in world coordinates.
    glm::vec3 WorldPosition(int index) const;
    // Width and colour at relative position t (0 first point, 1 last).
    float WidthAt(float t) const;
    glm::vec4 ColorAt(float t) const;

private:
    std::vector<glm::vec3> _positions;
};

} // namespace Engine
