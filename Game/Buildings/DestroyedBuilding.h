#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Physics/Rigidbody.h"
#include <vector>

namespace Game {

// A wreck: its pieces hold still for `duration`, fall and tumble for as long again, then the
// wreck gives way to burnt ground.
class DestroyedBuilding : public Engine::Behaviour {
    SKY_COMPONENT(DestroyedBuilding, Engine::Behaviour)
public:
    Engine::Ref<Engine::SceneObject> fireEarthPrefab;
    float duration = 1;
    // The pieces, authored kinematic and without gravity so that they wait for their release.
    std::vector<Engine::Ref<Engine::Rigidbody>> _rbs;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("fireEarthPrefab", fireEarthPrefab);
        v("duration", duration);
        v("_rbs", _rbs);
    }

    Engine::Routine DestroyProcess();
    void Start() override;
};

} // namespace Game
