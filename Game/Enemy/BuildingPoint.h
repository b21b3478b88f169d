#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Game/Buildings/BaseBuilding.h"

namespace Game {

// A fixed slot on an island where the opponent may build. Once taken it stays taken.
class BuildingPoint : public Engine::Behaviour {
    SKY_COMPONENT(BuildingPoint, Engine::Behaviour)
public:
    bool isEmpty = true;
    bool isPlayer = true;
    bool isVisible = false; // reveal what is built here as soon as it has started

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("isEmpty", isEmpty);
        v("isPlayer", isPlayer);
        v("isVisible", isVisible);
    }

    bool IsEmpty() const { return isEmpty; }
    void SetIsEmpty(bool empty) { isEmpty = empty; }
    bool IsPlayer() const { return isPlayer; }
    bool IsVisible() const { return isVisible; }
    BaseBuilding* Building() const { return _building.Get(); }

    // A free point of the side, drawn uniformly from the shared random source; null when none.
    static BuildingPoint* FindFree(bool isPlayer);
    // Puts a building of this point's side here, under "Buildings", and takes the point.
    BaseBuilding* ApplyBuilding(const Engine::SceneObject& buildingPrefab);
    Engine::Routine SetVisibleState(Engine::Ref<Engine::SceneObject> building);

    void Awake() override;
    void OnDestroy() override;
    void OnBuildingDestroyed(BaseBuilding* building, bool isPlayer);

private:
    Engine::Ref<BaseBuilding> _building;
    Engine::Connection _buildingDestroyed;
};

} // namespace Game
