#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"
#include "Game/Weapons/PlayerShooter.h"
#include <glm/vec4.hpp>
#include <memory>

namespace Game {

// The ring on the reticle that fills while the player holds to fire: a quarter of it a quarter
// of the way through the hold time, whole and in `armedColor` once a release will launch.
class HoldRing : public Engine::Behaviour {
    SKY_COMPONENT(HoldRing, Engine::Behaviour)
public:
    // Steps of the arc: fine enough to look smooth, coarse enough to rebuild rarely.
    static constexpr int segments = 48;

    Engine::Ref<PlayerShooter> shooter;
    Engine::Ref<Engine::MeshFilter> meshFilter;
    Engine::Ref<Engine::MeshRenderer> meshRenderer;
    float innerRadius = 0.3f, outerRadius = 0.4f;
    glm::vec4 chargingColor{1, 0.6f, 0.3f, 1};
    glm::vec4 armedColor{1, 1, 1, 1};

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("shooter", shooter, Engine::Required);
        v("meshFilter", meshFilter, Engine::Required);
        v("meshRenderer", meshRenderer, Engine::Required);
        v("innerRadius", innerRadius);
        v("outerRadius", outerRadius);
        v("chargingColor", chargingColor);
        v("armedColor", armedColor);
    }
    void CheckFields(Engine::LoadContext& ctx) const override;

    void LateUpdate() override;
    // The reticle shows when a hold begins: the ring starts from that hold, not the last one.
    void OnEnable() override { LateUpdate(); }

    // The part of the ring drawn, 0 to 1, and whether a release now fires.
    float Fill() const { return float(_steps) / segments; }
    bool Armed() const { return _armed; }

private:
    void Build(int steps);

    std::shared_ptr<Engine::Mesh> _mesh; // its own: the arc changes while the player holds
    int _steps = 0;
    bool _armed = false;
};

} // namespace Game
