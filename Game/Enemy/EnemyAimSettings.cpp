#include "Game/Enemy/EnemyAimSettings.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Random/Random.h"
#include "Game/Buildings/HeadquartersBuilding.h"

namespace Game {

namespace {

BaseBuilding* FirstPlayerBuilding(bool headquarters) {
    for (BaseBuilding* b : Engine::FindObjectsOfType<BaseBuilding>())
        if (b->isPlayer && b->IsA<HeadquartersBuilding>() == headquarters) return b;
    return nullptr;
}

} // namespace

Engine::Transform* EnemyAimSettings::GetTarget() const {
    // A generator of its own for every call, so the aim does not shift the shared stream that
    // construction and effects draw from; it still follows the master seed.
    Engine::RandomGenerator random = Engine::Random::NewGenerator();
    if (random.Range(0, drawMax + 1) > Chance) return nullptr;
    BaseBuilding* building = nullptr;
    if (random.Range(0, drawMax + 1) > HeadquartersPercent) building = FirstPlayerBuilding(false);
    if (!building) building = FirstPlayerBuilding(true);
    return building ? &building->GetTransform() : nullptr;
}

} // namespace Game
