#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Game/GameEvents/GameProcessStateEnum.h"

namespace Game {

class BaseBuilding;
class EnemyBuildSystem;

// Told the count after a change.
using ResourceCountChanged = Engine::Event<int>;

// One side's gears and rockets. Counts never go below 0.
class BaseResources : public Engine::Behaviour {
    SKY_COMPONENT(BaseResources, Engine::Behaviour)
public:
    ResourceCountChanged GearsChanged;
    ResourceCountChanged RocketsChanged;

    bool isPlayer = false;
    int initGearsCount = 0;          // base credit of the first build phase
    int gearsPerRoundGearsCount = 0; // base credit of every later one
    int gearsPerFactoryBuilding = 0;
    int gearsPerBuilding = 0; // bounty per opposing building destroyed
    int initRocketsCount = 0; // added at every battle phase

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("isPlayer", isPlayer);
        v("initGearsCount", initGearsCount);
        v("gearsPerRoundGearsCount", gearsPerRoundGearsCount);
        v("gearsPerFactoryBuilding", gearsPerFactoryBuilding);
        v("gearsPerBuilding", gearsPerBuilding);
        v("initRocketsCount", initRocketsCount);
    }
    void CheckFields(Engine::LoadContext& ctx) const override;

    int Gear() const { return _gear; }
    int Rockets() const { return _rockets; }
    bool IsPlayer() const { return isPlayer; }

    // Both clamp at 0, tell the listeners, and return the count as it is after them.
    int AddGears(int count);
    int AddRockets(int count);

    void Awake() override;
    void OnDestroy() override;
    void OnGameProcessChanged(GameProcessStateEnum state);
    void OnBuildingDestroyed(BaseBuilding* building, bool isPlayer);

private:
    static int Add(int& value, int count, const ResourceCountChanged& changed);
    void CreditRockets();
    void CreditGears();
    template <class Kind>
    int CountOwn() const;

    int _gear = 0;
    int _rockets = 0;
    int _round = 0;
    int _additionalGear = 0;
    Engine::Ref<EnemyBuildSystem> _enemyBuildSystem; // the opponent's holder only
    Engine::Connection _stateChanged, _buildingDestroyed;
};

} // namespace Game
