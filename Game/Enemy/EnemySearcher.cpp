/*
 * Picks the opponent's targets and keeps the difficulty index shared by the whole process. Awake
 * turns the index into a pointer to one of three aim records, and ChooseTarget keeps using that
 * record. Win raises the index and Lose lowers it, one step at a time, without touching the
 * pointer.
 */
#include "Game/Enemy/EnemySearcher.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Random/Random.h"
#include "Game/Buildings/BuildingVisibleState.h"
#include "Game/Buildings/HeadquartersBuilding.h"
#include "Game/GameEvents/EventRepository.h"
#include <stdexcept>

namespace Game {

SKY_REGISTER_COMPONENT(EnemySearcher);

int& EnemySearcher::_index() { return Engine::Runtime::Current().Global<Difficulty>().index; }

int EnemySearcher::Index() { return _index(); }

// An index set after Awake does not change the record this component already took.
void EnemySearcher::SetIndex(int index) { _index() = std::clamp(index, 0, hardestIndex); }

const EnemyAimSettings& EnemySearcher::GetAimSettings() const {
    switch (_index()) {
    case 0: return easySettings;
    case 1: return middleSettings;
    case 2: return hardSettings;
    }
    // The writers here keep the index within 0..2, so this is reached only if hardestIndex grows
    // without a new case above.
    throw std::out_of_range("EnemySearcher: difficulty index out of range");
}

void EnemySearcher::Awake() {
    _aimSettings = &GetAimSettings();
    _stateChanged = EventRepository::GameProcessStateChanged().Add(
        [this](GameProcessStateEnum s) { OnGameProcessStateChanged(s); });
}

void EnemySearcher::OnDestroy() { _stateChanged.Disconnect(); }

// The running match keeps the record it took at creation; the next scene load picks up the change.
void EnemySearcher::OnGameProcessStateChanged(GameProcessStateEnum state) {
    int& index = _index();
    if (state == GameProcessStateEnum::Win && index < hardestIndex) ++index;
    else if (state == GameProcessStateEnum::Lose && index > 0) --index;
}

EnemySearcher::TargetChoice EnemySearcher::ChooseTarget() const {
    // A seen building is taken before any draw, so the record's Chance plays no part once one is
    // found.
    for (BuildingVisibleState* seen : Engine::FindObjectsOfType<BuildingVisibleState>())
        if (seen->isVisible) return {seen->GetTransform().Position(), "a seen building"};
    if (Engine::Transform* building = _aimSettings->GetTarget())
        return {building->Position(),
                building->GetSceneObject().GetComponent<HeadquartersBuilding>() ? "a headquarters" : "a building"};
    // Also reached when the record decides to miss.
    return {{Engine::Random::Range(-fallbackHalfWidth, fallbackHalfWidth), 0,
             Engine::Random::Range(fallbackNearZ, fallbackFarZ)},
            "open ground"};
}

} // namespace Game
