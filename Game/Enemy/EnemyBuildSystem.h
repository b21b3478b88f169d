#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Game/Enemy/EnemySettings.h"
#include "Game/GameEvents/GameProcessStateEnum.h"
#include <vector>

namespace Game {

class BaseResources;
class BuildingPoint;

// The opponent's construction: the free opening placement at Init and the purchases of every
// build phase, always on its own building points.
class EnemyBuildSystem : public Engine::Behaviour {
    SKY_COMPONENT(EnemyBuildSystem, Engine::Behaviour)
public:
    static constexpr int openingHeadquarters = 3;

    Engine::Ref<Engine::SceneObject> headquartersBuildingPrefab, rocketBuildingPrefab;
    Engine::Ref<EnemySettings> enemySettings;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("headquartersBuildingPrefab", headquartersBuildingPrefab);
        v("rocketBuildingPrefab", rocketBuildingPrefab);
        v("enemySettings", enemySettings);
    }

    // Buys and places until nothing is affordable or no point is free; run inside the gear credit.
    void NewMethod();
    void BuildBases(GameProcessStateEnum gameProcess);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // A free point of the collected ones, or null.
    BuildingPoint* RandomEmptyPoint() const;
    void PlaceOpening(const Engine::Ref<Engine::SceneObject>& prefab);

    std::vector<Engine::Ref<BuildingPoint>> _buildingPoints;
    Engine::Ref<BaseResources> _baseResources;
    Engine::Connection _stateChanged;
};

} // namespace Game
