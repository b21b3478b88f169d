/*
 * Greys one icon for each lost headquarters of the watched side: _nextImage starts at the first
 * icon and moves on with every matching event.
 */
#include "Game/Ui/Panels/HeadquarterPanel.h"
#include "Game/Buildings/HeadquartersBuilding.h"
#include "Game/GameEvents/EventRepository.h"

namespace Game {

SKY_REGISTER_COMPONENT(HeadquarterPanel);

void HeadquarterPanel::Awake() {
    _nextImage = headquarter1;
    _buildingDestroyed = EventRepository::BuildingDestroyed().Add(
        [this](BaseBuilding* building, bool isPlayer) { OnBuildingDestroyed(building, isPlayer); });
}

void HeadquarterPanel::OnDestroy() { _buildingDestroyed.Disconnect(); }

void HeadquarterPanel::OnBuildingDestroyed(BaseBuilding* baseBuilding, bool isPlayer) {
    // The event reports other buildings and both sides, so those are filtered out here.
    if (!baseBuilding || !baseBuilding->IsA<HeadquartersBuilding>() || isPlayer != playerSide) return;
    if (auto* image = _nextImage.Get()) {
        image->SetPicture(graySprite);
        image->color = glm::vec4(grayLevel, grayLevel, grayLevel, 1);
    }
    // After the third icon _nextImage stays put, so a further loss only greys that one again.
    if (_nextImage.Get() == headquarter1.Get()) _nextImage = headquarter2;
    else if (_nextImage.Get() == headquarter2.Get()) _nextImage = headquarter3;
}

} // namespace Game
