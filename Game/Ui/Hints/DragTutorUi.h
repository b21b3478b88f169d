#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"

namespace Game {

class BaseBuilding;

// The drag tutorial hint: goes away for good once the player has placed a building.
class DragTutorUi : public Engine::Behaviour {
    SKY_COMPONENT(DragTutorUi, Engine::Behaviour)
public:
    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
    }

    void Awake() override;
    void OnDestroy() override;
    void OnBuildingBuilt(BaseBuilding* building);

private:
    Engine::Connection _buildingBuilt;
};

} // namespace Game
