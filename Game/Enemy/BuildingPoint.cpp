/*
 * Hands out free building slots and fills them. A caller picks a point, and ApplyBuilding creates
 * the building there, gives it the point's side and marks the point taken. On the opponent's
 * points the new building is hidden, and a routine reveals it two frames later if isVisible is
 * set. That flag can also be picked up from the point's building when it is destroyed, so a slot
 * whose building was seen reveals the next one too.
 */
#include "Game/Enemy/BuildingPoint.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Random/Random.h"
#include "Game/Buildings/BaseBuilding.h"
#include "Game/Buildings/EnemyBuildingVisibleState.h"
#include "Game/GameEvents/EventRepository.h"

namespace Game {

SKY_REGISTER_COMPONENT(BuildingPoint);

void BuildingPoint::Awake() {
    _buildingDestroyed =
        EventRepository::BuildingDestroyed().Add([this](BaseBuilding* b, bool side) { OnBuildingDestroyed(b, side); });
}

void BuildingPoint::OnDestroy() { _buildingDestroyed.Disconnect(); }

BuildingPoint* BuildingPoint::FindFree(bool isPlayer) {
    std::vector<BuildingPoint*> free;
    for (BuildingPoint* p : Engine::FindObjectsOfType<BuildingPoint>())
        if (p->IsEmpty() && p->IsPlayer() == isPlayer) free.push_back(p);
    if (free.empty()) return nullptr;
    return Engine::Random::Pick(free);
}

BaseBuilding* BuildingPoint::ApplyBuilding(const Engine::SceneObject& buildingPrefab) {
    Engine::SceneObject* root = Engine::Find("Buildings");
    if (!root)
        Engine::Log::Write("<color=red>BuildingPoint: no \"Buildings\" object, placing at the scene root</color>",
                           Engine::Severity::Error);
    Engine::SceneObject* object =
        Engine::Instantiate(buildingPrefab, GetTransform().Position(), glm::quat(1, 0, 0, 0), root);
    _building = object->GetComponent<BaseBuilding>();
    // Before the building's Start, which reads the side.
    if (_building) _building->isPlayer = isPlayer;
    else Engine::Log::Error("<color=red>BuildingPoint: template {} has no building</color>", buildingPrefab.Name());
    // The point counts as taken even when the template carried no building component.
    isEmpty = false;
    if (isPlayer) return _building.Get();
    if (auto* state = object->GetComponent<EnemyBuildingVisibleState>()) state->Hide();
    StartRoutine(SetVisibleState(object));
    return _building.Get();
}

// Two frames, so the reveal comes after the building hid itself at its own start.
Engine::Routine BuildingPoint::SetVisibleState(Engine::Ref<Engine::SceneObject> building) {
    co_await Engine::WaitForFrame{};
    co_await Engine::WaitForFrame{};
    // Both are tested after the waits, since either can change during those two frames.
    if (!isVisible || !building) co_return;
    if (auto* state = building->GetComponent<EnemyBuildingVisibleState>()) state->SetVisibleState();
}

void BuildingPoint::OnBuildingDestroyed(BaseBuilding* building, bool) {
    // The event reports buildings from other points too, so this one reacts only to its own. Once
    // isVisible is true, nothing here clears it.
    if (!building || building != _building.Get() || isVisible) return;
    if (auto* state = building->GetComponent<EnemyBuildingVisibleState>()) isVisible = state->IsVisible();
}

} // namespace Game
