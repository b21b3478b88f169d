/*
 * Spreads the line renderer's existing points evenly between this object and a given end, taking
 * their heights from the easing curve.
 */
#include "Game/Weapons/WeaponAimTrack.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Render/LineRenderer.h"
#include <algorithm>
#include <vector>

namespace Game {

SKY_REGISTER_COMPONENT(WeaponAimTrack);

void WeaponAimTrack::Awake() { _lineRenderer = GetComponent<Engine::LineRenderer>(); }

void WeaponAimTrack::DrawPath(glm::vec3 endPosition) {
    if (!_lineRenderer) return;
    const int n = _lineRenderer->PositionCount();
    if (n < 2) return; // a line needs both ends
    const glm::vec3 start = GetTransform().Position();
    std::vector<glm::vec3> points(n);
    for (int i = 0; i < n; ++i) {
        // Dividing by n - 1 puts the last point over the end: five points give 0, 0.25, 0.5, 0.75
        // and 1.
        const float t = float(i) / float(n - 1);
        glm::vec3 p = start + (endPosition - start) * std::clamp(t, 0.0f, 1.0f);
        p.y = easing.Evaluate(t);
        points[i] = p;
    }
    _lineRenderer->SetPositions(std::move(points));
}

} // namespace Game
