/*
 * Stores the points of a line and answers where each is drawn and how wide and what colour the
 * line is along its length.
 */
#include "Engine/Render/LineRenderer.h"
#include "Engine/Core/ComponentRegistry.h"
#include <algorithm>

namespace Engine {

SKY_REGISTER_COMPONENT(LineRenderer);

// The clamp comes before the cast: -1 cast to size_t would ask for a huge list, here it empties
// the line.
void LineRenderer::SetPositionCount(int count) { _positions.resize(size_t(std::max(count, 0)), glm::vec3(0)); }

glm::vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < PositionCount() ? _positions[size_t(index)] : glm::vec3(0);
}

void LineRenderer::SetPosition(int index, glm::vec3 position) {
    if (index >= 0 && index < PositionCount()) _positions[size_t(index)] = position;
}

glm::vec3 LineRenderer::WorldPosition(int index) const {
    glm::vec3 p = GetPosition(index);
    return useWorldSpace ? p : GetTransform().TransformPoint(p);
}

float LineRenderer::WidthAt(float t) const {
    // Widths 0.1 and 0.3 give 0.2 at t = 0.5.
    t = std::clamp(t, 0.0f, 1.0f);
    return startWidth + (endWidth - startWidth) * t;
}

glm::vec4 LineRenderer::ColorAt(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    return (startColor + (endColor - startColor) * t) * DrawColor(0);
}

} // namespace Engine
