#include "Game/Ui/Weapon/HoldRing.h"
#include "Engine/Core/ComponentRegistry.h"
#include <algorithm>
#include <cmath>

namespace Game {

SKY_REGISTER_COMPONENT(HoldRing);

void HoldRing::CheckFields(Engine::LoadContext& ctx) const {
    ctx.Require(innerRadius >= 0 && outerRadius > innerRadius, "outerRadius", "expected beyond innerRadius");
}

void HoldRing::LateUpdate() {
    if (!shooter) return;
    const float delay = shooter->shootDelay;
    const float hold = shooter->HoldTime();
    const float fill = delay > 0 ? std::clamp(hold / delay, 0.0f, 1.0f) : 1.0f;
    _armed = hold > delay;
    // Whole only once armed: a full ring must never promise a launch the release will not make.
    const int steps = _armed ? segments : std::min(segments - 1, int(std::floor(fill * segments)));
    if (steps != _steps) Build(steps);
    if (meshRenderer) meshRenderer->color = _armed ? armedColor : chargingColor;
}

// An arc in the reticle's plane from twelve o'clock, clockwise, seen from either side.
void HoldRing::Build(int steps) {
    _steps = steps;
    if (!meshFilter) return;
    if (!_mesh) _mesh = std::make_shared<Engine::Mesh>();
    Engine::Mesh* mesh = _mesh.get();
    mesh->positions.clear();
    mesh->indices.clear();
    for (int i = 0; i <= steps && steps > 0; ++i) {
        const float angle = 6.2831853f * float(i) / segments;
        const glm::vec3 dir(-std::sin(angle), 0, std::cos(angle));
        mesh->positions.push_back(dir * innerRadius);
        mesh->positions.push_back(dir * outerRadius);
    }
    for (uint32_t i = 0; i < uint32_t(std::max(steps, 0)); ++i) {
        const uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        for (uint32_t k : {a, b, d, a, d, c, a, d, b, a, c, d}) mesh->indices.push_back(k);
    }
    mesh->Changed();
    meshFilter->mesh = _mesh;
}

} // namespace Game
