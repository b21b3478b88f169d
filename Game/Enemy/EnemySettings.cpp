/*
 * Chooses the opponent's next purchase from its current gears without spending them; paying the
 * returned price is left to the caller. The first launcher skips the draw, and after that the
 * weights decide between the affordable kinds.
 */
#include "Game/Enemy/EnemySettings.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Random/Random.h"
#include "Game/Buildings/BuildingPrice.h"
#include "Game/Buildings/RocketBuilding.h"
#include "Game/Characters/BaseResources.h"
#include <algorithm>

namespace Game {

SKY_REGISTER_COMPONENT(EnemySettings);

namespace {
// A price tag that is missing makes its kind unaffordable rather than free.
bool Affordable(const Engine::Ref<BuildingPrice>& price, int gears) { return price && gears >= price->Price(); }
int PriceOf(const Engine::Ref<BuildingPrice>& price) { return price ? price->Price() : 0; }
} // namespace

void EnemySettings::Awake() { _baseResources = GetComponent<BaseResources>(); }

EnemySettings::Purchase EnemySettings::GetBuilding() {
    int gears = _baseResources ? _baseResources->Gear() : 0;
    auto launchers = Engine::FindObjectsOfType<RocketBuilding>();
    bool hasLauncher = std::any_of(launchers.begin(), launchers.end(), [](RocketBuilding* r) { return !r->isPlayer; });
    if (!hasLauncher && Affordable(rocketPrice, gears)) return {rocketPrefab.Get(), PriceOf(rocketPrice)};

    int wR = Affordable(rocketPrice, gears) ? buildSettings.Rocket : 0;
    int wF = Affordable(factoryPrice, gears) ? buildSettings.Factory : 0;
    int wA = Affordable(abmPrice, gears) ? buildSettings.Abm : 0;
    int total = wR + wF + wA;
    // The total is zero when nothing is affordable or the affordable kinds all have weight 0.
    if (total <= 0) return {};
    // The draw runs from 0 to total - 1 and is cut into three spans: with weights 3, 2 and 1,
    // values 0 to 2 give a rocket, 3 and 4 a factory, and 5 an abm.
    int r = Engine::Random::Range(0, total);
    if (r < wR) return {rocketPrefab.Get(), PriceOf(rocketPrice)};
    if (r < wR + wF) return {factoryPrefab.Get(), PriceOf(factoryPrice)};
    return {abmPrefab.Get(), PriceOf(abmPrice)};
}

} // namespace Game
