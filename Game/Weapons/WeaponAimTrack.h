#pragma once
#include "Engine/Animation/AnimationCurve.h"
#include "Engine/Core/Component.h"
#include <glm/vec3.hpp>

namespace Engine {
class LineRenderer;
}

namespace Game {

// The aim line: from its own position to a launcher, its heights drawn from `easing`.
class WeaponAimTrack : public Engine::Behaviour {
    SKY_COMPONENT(WeaponAimTrack, Engine::Behaviour)
public:
    Engine::AnimationCurve easing; // world height over the relative position along the line

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("easing", easing);
    }

    // As many points as the line renderer holds; x and z straight from here to the end point,
    // y the absolute height easing(t).
    void DrawPath(glm::vec3 endPosition);
    void SetPath(glm::vec3 point) { DrawPath(point); }

    void Awake() override;

private:
    Engine::LineRenderer* _lineRenderer = nullptr;
};

} // namespace Game
