#pragma once
#include "Engine/Core/Component.h"
#include "Game/Buildings/EnemyBuildingVisibleState.h"

namespace Game {

// One fog cloud: remembers the last opponent building that came under it, and clears itself,
// revealing that building, when a landing area touches it.
class FogCollision : public Engine::Behaviour {
    SKY_COMPONENT(FogCollision, Engine::Behaviour)
public:
    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
    }

    EnemyBuildingVisibleState* Building() const { return _go.Get(); }
    void OnTriggerEnter(Engine::Component& other) override;

private:
    Engine::Ref<EnemyBuildingVisibleState> _go;
    bool _cleared = false; // destruction waits for the frame's end; a second landing finds it gone
};

} // namespace Game
