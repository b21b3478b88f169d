#include "Game/Buildings/BuildButton.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Ui/UiRect.h"
#include "Game/Buildings/BuildingPrice.h"
#include "Game/Buildings/PreviewBuildBuildings.h"
#include "Game/Buildings/PreviewBuildingTrigger.h"
#include "Game/Characters/BaseResources.h"
#include "Game/Inventory/PlayerBuildingInventory.h"
#include "Game/Islands/IslandBuildings.h"
#include "Game/Ui/HideBuildingUi.h"
#include <string>

namespace Game {

SKY_REGISTER_COMPONENT(BuildButton);

namespace {
struct DropRefusedEvent {
    Engine::Event<> event;
};
} // namespace

Engine::Event<>& BuildButton::DropRefused() { return Engine::Runtime::Current().Global<DropRefusedEvent>().event; }

void BuildButton::Awake() { _buildingPrice = GetComponent<BuildingPrice>(); }

// The inventory is created by now, whatever the scene order.
void BuildButton::Start() {
    if (buildingInventory) ShowCounter();
}

int BuildButton::Left() const {
    if (!buildingInventory) return 0;
    return isHead ? buildingInventory->CurrentHeadquarterCount() : buildingInventory->CurrentRocketCount();
}

int BuildButton::Price() const { return _buildingPrice ? _buildingPrice->Price() : 0; }

void BuildButton::ShowCounter() {
    if (counter) counter->SetText(std::to_string(Left()));
}

void BuildButton::OnPointerDown(const Engine::PointerEventData& data) {
    if (_isClicked || !buildingView || !previewBuildBuildings) return;
    if (baseResources && baseResources->Gear() < Price()) return;
    for (HideBuildingUi* slider : Engine::FindObjectsOfType<HideBuildingUi>()) slider->StartHide();
    _isClicked = true;
    _dragged = false;
    _pressPosition = data.position;
    _building = Engine::Instantiate(*buildingView);
    _buildingTrigger = _building->GetComponentInChildren<PreviewBuildingTrigger>();
    previewBuildBuildings->StartBuildingProcess(_building.Get());
    TrackDrag();
}

void BuildButton::Update() {
    if (!_isClicked) return;
    TrackDrag();
    if (Engine::Runtime::Current().input.PointerUp()) Release();
}

// Once far enough from the press, the press stays a drag even if the finger comes back.
void BuildButton::TrackDrag() {
    if (_dragged) return;
    auto* rect = GetComponent<Engine::UiRect>();
    float threshold = minDragDistance * (rect ? rect->Scale() : 1.0f);
    glm::vec2 travel = Engine::Runtime::Current().input.PointerPosition() - _pressPosition;
    _dragged = glm::length(travel) >= threshold;
    if (_buildingTrigger) _buildingTrigger->SetTooShort(!_dragged);
}

void BuildButton::Release() {
    _isClicked = false;
    for (HideBuildingUi* slider : Engine::FindObjectsOfType<HideBuildingUi>()) {
        auto* button = slider->GetComponent<BuildButton>();
        if (button && button->Enabled()) slider->StartShow();
    }
    if (previewBuildBuildings && _building) previewBuildBuildings->FollowNow(*_building);
    if (previewBuildBuildings) previewBuildBuildings->StopBuildingProcess();
    if (DropAllowed()) Place();
    else DropRefused().Raise();
    DiscardPreview();
}

void BuildButton::DiscardPreview() {
    if (_building) Engine::Destroy(_building.Get());
    _building = nullptr;
    _buildingTrigger = nullptr;
}

// The position is where the finger let go (Release moved the preview there); what stands there
// is asked now, since the trigger count lags until the next physics step.
bool BuildButton::DropAllowed() const {
    if (!_dragged || !_building || !buildingPrefab) return false;
    if (_building->GetTransform().Position().z < dropMinZ) return false;
    return !_buildingTrigger || !_buildingTrigger->IsBlockedNow();
}

void BuildButton::Place() {
    auto* island = Engine::FindObjectOfType<IslandBuildings>();
    if (!island) return;
    // Placing the last owed building may switch the phase, and the panels, before this returns.
    island->ApplyBuilding(*buildingPrefab, true, _building->GetTransform().Position());
    if (baseResources) baseResources->AddGears(-Price());
    if (!buildingInventory) return;
    ShowCounter();
    if (!HaveToFinish()) return;
    if (auto* slider = GetComponent<HideBuildingUi>()) slider->StartHide();
    SetEnabled(false);
}

// A drag cut short by the panel going away leaves no preview behind.
void BuildButton::OnDisable() {
    if (!_isClicked) return;
    _isClicked = false;
    if (previewBuildBuildings) previewBuildBuildings->StopBuildingProcess();
    DiscardPreview();
}

} // namespace Game
