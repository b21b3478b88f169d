#pragma once
#include "Engine/Core/Component.h"

namespace Game {

// Whether the opponent has seen this player building; removes itself from opponent buildings.
// Sits next to the building's collider, where landing areas and previews look for it.
class BuildingVisibleState : public Engine::Behaviour {
    SKY_COMPONENT(BuildingVisibleState, Engine::Behaviour)
public:
    bool isVisible = false;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("isVisible", isVisible);
    }

    void Start() override;
};

} // namespace Game
