/*
 * Keeps one side's gears and rockets and credits them as the game changes phase. The battle phase
 * adds rockets and the build phase adds gears, while a destroyed building of the other side sets a
 * bounty aside until the next build phase. Both credits count the side's buildings by type and go
 * through Add, which clamps the count and tells the listeners.
 */
#include "Game/Characters/BaseResources.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Game/Buildings/FactoryBuilding.h"
#include "Game/Buildings/RocketBuilding.h"
#include "Game/Enemy/EnemyBuildSystem.h"
#include "Game/GameEvents/EventRepository.h"
#include <algorithm>

namespace Game {

SKY_REGISTER_COMPONENT(BaseResources);

void BaseResources::Awake() {
    _enemyBuildSystem = GetComponent<EnemyBuildSystem>();
    _stateChanged =
        EventRepository::GameProcessStateChanged().Add([this](GameProcessStateEnum s) { OnGameProcessChanged(s); });
    _buildingDestroyed =
        EventRepository::BuildingDestroyed().Add([this](BaseBuilding* b, bool side) { OnBuildingDestroyed(b, side); });
}

void BaseResources::OnDestroy() {
    // Both listeners capture this and must not outlive it.
    _stateChanged.Disconnect();
    _buildingDestroyed.Disconnect();
}

int BaseResources::Add(int& value, int count, const ResourceCountChanged& changed) {
    // Spending more than there is empties the stock: 3 with a count of -5 gives 0.
    value = std::max(0, value + count);
    changed.Raise(value);
    return value;
}

int BaseResources::AddGears(int count) {
    Add(_gear, count, GearsChanged);
    return _gear;
}

int BaseResources::AddRockets(int count) {
    Add(_rockets, count, RocketsChanged);
    return _rockets;
}

template <class Kind>
int BaseResources::CountOwn() const {
    auto all = Engine::FindObjectsOfType<Kind>();
    return int(std::count_if(all.begin(), all.end(), [this](Kind* b) { return b->isPlayer == isPlayer; }));
}

void BaseResources::OnGameProcessChanged(GameProcessStateEnum state) {
    if (state == GameProcessStateEnum::Battle) CreditRockets();
    else if (state == GameProcessStateEnum::Build) CreditGears();
}

void BaseResources::CreditRockets() { AddRockets(CountOwn<RocketBuilding>() + initRocketsCount); }

void BaseResources::CreditGears() {
    // Raised before the credit is worked out, so the first build phase is round 1 and gets
    // initGearsCount.
    ++_round;
    // For example, 2 factories at 10 gears, a bounty of 5 and a later round's base of 20 give 2 *
    // 10 + 5 + 20 = 45.
    int credit = CountOwn<FactoryBuilding>() * gearsPerFactoryBuilding + _additionalGear +
                 (_round == 1 ? initGearsCount : gearsPerRoundGearsCount);
    AddGears(credit);
    // Cleared so that a bounty is paid only once.
    _additionalGear = 0;
    // The opponent spends its new gears before any later listener of the phase change runs.
    if (_enemyBuildSystem && _enemyBuildSystem->IsLive()) _enemyBuildSystem->NewMethod();
}

void BaseResources::OnBuildingDestroyed(BaseBuilding*, bool side) {
    // Bounties add up between build phases; a side's own losses earn it nothing.
    if (side != isPlayer) _additionalGear += gearsPerBuilding;
}

void BaseResources::CheckFields(Engine::LoadContext& ctx) const {
    // A negative amount would turn a credit into a deduction.
    for (auto [name, value] :
         {std::pair{"initGearsCount", initGearsCount}, std::pair{"gearsPerRoundGearsCount", gearsPerRoundGearsCount},
          std::pair{"gearsPerFactoryBuilding", gearsPerFactoryBuilding},
          std::pair{"gearsPerBuilding", gearsPerBuilding}, std::pair{"initRocketsCount", initRocketsCount}})
        ctx.Require(value >= 0, name, "expected 0 or more");
}

} // namespace Game
