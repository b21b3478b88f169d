/*
 * Places the opponent's buildings in two ways. When the game state becomes Init, BuildBases puts
 * down three headquarters and one rocket building for free, on random free points from the list
 * gathered in Start. NewMethod spends gears instead: it asks enemySettings for a purchase, takes a
 * free point, builds and pays, then asks again. Each point records whether it is taken, so neither
 * way builds on a slot the other has filled.
 */
#include "Game/Enemy/EnemyBuildSystem.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Random/Random.h"
#include "Game/Characters/BaseResources.h"
#include "Game/Enemy/BuildingPoint.h"
#include "Game/Enemy/EnemySettings.h"
#include "Game/GameEvents/EventRepository.h"

namespace Game {

SKY_REGISTER_COMPONENT(EnemyBuildSystem);

void EnemyBuildSystem::Awake() { _baseResources = GetComponent<BaseResources>(); }

void EnemyBuildSystem::Start() {
    _stateChanged = EventRepository::GameProcessStateChanged().Add([this](GameProcessStateEnum s) { BuildBases(s); });
    for (BuildingPoint* p : Engine::FindObjectsOfType<BuildingPoint>())
        if (!p->IsPlayer()) _buildingPoints.emplace_back(p);
}

void EnemyBuildSystem::OnDestroy() { _stateChanged.Disconnect(); }

BuildingPoint* EnemyBuildSystem::RandomEmptyPoint() const {
    std::vector<BuildingPoint*> free;
    for (auto& p : _buildingPoints)
        if (p && p->IsEmpty()) free.push_back(p.Get());
    if (free.empty()) return nullptr;
    return Engine::Random::Pick(free);
}

// With too few free points the opening places what fits and says so.
void EnemyBuildSystem::PlaceOpening(const Engine::Ref<Engine::SceneObject>& prefab) {
    if (!prefab) {
        Engine::Log::Write("<color=red>EnemyBuildSystem: an opening template is not set</color>",
                           Engine::Severity::Error);
        return;
    }
    BuildingPoint* point = RandomEmptyPoint();
    if (!point) {
        Engine::Log::Error("<color=red>EnemyBuildSystem: no free point for {}</color>", prefab->Name());
        return;
    }
    point->ApplyBuilding(*prefab);
}

void EnemyBuildSystem::BuildBases(GameProcessStateEnum gameProcess) {
    if (gameProcess != GameProcessStateEnum::Init) return;
    for (int i = 0; i < openingHeadquarters; ++i) PlaceOpening(headquartersBuildingPrefab);
    PlaceOpening(rocketBuildingPrefab);
}

void EnemyBuildSystem::NewMethod() {
    if (!enemySettings) return;
    // Each pass takes one point, so the loop ends even when purchases cost nothing.
    for (;;) {
        EnemySettings::Purchase purchase = enemySettings->GetBuilding();
        if (!purchase.prefab) return;
        BuildingPoint* point = BuildingPoint::FindFree(false);
        if (!point) return;
        point->ApplyBuilding(*purchase.prefab);
        // Paid before the next pass, since GetBuilding reads the gears anew: with 10 gears and
        // every price at 4, two purchases leave 2 and the third finds nothing to buy.
        if (_baseResources) _baseResources->AddGears(-purchase.price);
    }
}

} // namespace Game
