/*
 * Shrinks a ground mark the first time it is enabled. FitOnGround probes the centre, then a ring
 * of rim points for each candidate size, asking RocketBangVfx::IsIsland about each point. OnEnable
 * applies the resulting fraction to the x and z scale, or hides the children when it is 0.
 */
#include "Game/Vfxs/GroundFit.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/SceneObject.h"
#include "Game/Weapons/RocketBangVfx.h"
#include <cmath>

namespace Game {

SKY_REGISTER_COMPONENT(GroundFit);

namespace {
constexpr int rimSamples = 12;
constexpr int sizeSteps = 6;
} // namespace

void GroundFit::CheckFields(Engine::LoadContext& ctx) const {
    ctx.Require(radius > 0, "radius", "expected a radius above 0");
    ctx.Require(smallest > 0 && smallest <= 1, "smallest", "expected a fraction above 0, at most 1");
}

float GroundFit::FitOnGround(glm::vec3 centre, float radius, float smallest) {
    if (!RocketBangVfx::IsIsland(centre)) return 0;
    for (int step = 0; step <= sizeSteps; ++step) {
        // Sizes run from full down to `smallest`, both included, so the first that fits is the
        // largest tried. With smallest 0.35 each step takes off about 0.108: 1, 0.892, and so on
        // to 0.35.
        const float fraction = 1 - (1 - smallest) * float(step) / sizeSteps;
        bool fits = true;
        for (int i = 0; i < rimSamples && fits; ++i) {
            const float angle = 6.2831853f * float(i) / rimSamples;
            fits = RocketBangVfx::IsIsland(centre + glm::vec3(std::cos(angle), 0, std::sin(angle)) * radius * fraction);
        }
        if (fits) return fraction;
    }
    return 0;
}

// Once, where it first shows: the ground it lies on does not move.
void GroundFit::OnEnable() {
    // A second enable would otherwise multiply the already reduced scale again.
    if (_fitted) return;
    _fitted = true;
    const float fraction = FitOnGround(GetTransform().Position(), radius, smallest);
    auto& transform = GetTransform();
    if (fraction <= 0) {
        for (size_t i = 0; i < transform.ChildCount(); ++i) transform.GetChild(i)->GetSceneObject().SetActive(false);
        return;
    }
    const glm::vec3 scale = transform.LocalScale();
    transform.SetLocalScale({scale.x * fraction, scale.y, scale.z * fraction});
}

} // namespace Game
