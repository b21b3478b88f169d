/*
 * Keeps two counts of buildings the player still has to place, one for headquarters and one for
 * rockets. The authored numbers are copied into the running counts in Awake, and from then on
 * BuildingBuilt drives them down. Listeners hear of each drop through the two events, and can read
 * the current counts at any time.
 */
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"

namespace Game {

class BaseBuilding;

// Told the number still owed after a change.
using CurrentHeadquartersCountChanged = Engine::Event<int>;

// Counts down the player's free opening placement. Counts fall only through BuildingBuilt.
class PlayerBuildingInventory : public Engine::Behaviour {
    SKY_COMPONENT(PlayerBuildingInventory, Engine::Behaviour)
public:
    // Not raised for the starting value, so a listener that needs it must read the count itself.
    CurrentHeadquartersCountChanged CurrentHeadquartersCountChangedEvent;
    CurrentHeadquartersCountChanged CurrentRocketCountChangedEvent;
    int initHeadquartersCount = 0;
    int initRocketCount = 0;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("initHeadquartersCount", initHeadquartersCount);
        v("initRocketCount", initRocketCount);
    }
    void CheckFields(Engine::LoadContext& ctx) const override;

    int CurrentHeadquarterCount() const { return _currentHeadquartersCount; }
    int CurrentRocketCount() const { return _currentRocketCount; }
    // Also true before Awake has run, as the running count is 0 until then.
    bool IsHeadquartersInit() const { return _currentHeadquartersCount == 0; }
    bool IsRocketInit() const { return _currentRocketCount == 0; }

    void Awake() override;
    void OnDestroy() override;
    void OnBuildingBuilt(BaseBuilding* building);

private:
    int _currentHeadquartersCount = 0;
    int _currentRocketCount = 0;
    Engine::Connection _buildingBuilt;
};

} // namespace Game
