#pragma once
#include "Engine/Core/Component.h"

namespace Game {

// Keeps a mark on the ground (burnt ground) on the ground: where the island's coast is nearer
// than the mark's edge, the mark shrinks until it fits, and over no ground it is not shown.
class GroundFit : public Engine::Behaviour {
    SKY_COMPONENT(GroundFit, Engine::Behaviour)
public:
    float radius = 0.35f;   // the mark's reach from its centre at its authored size
    float smallest = 0.35f; // the smallest fraction of that size still worth showing

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("radius", radius);
        v("smallest", smallest);
    }
    void CheckFields(Engine::LoadContext& ctx) const override;

    void OnEnable() override;

    // The largest fraction of `radius` (down to `smallest`) around `centre` that lies on an
    // island everywhere, or 0 when none does.
    static float FitOnGround(glm::vec3 centre, float radius, float smallest);

private:
    bool _fitted = false;
};

} // namespace Game
