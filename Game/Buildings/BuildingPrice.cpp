#include "Game/Buildings/BuildingPrice.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Ui/Text.h"
#include "Game/Characters/BaseResources.h"
#include <string>

namespace Game {

SKY_REGISTER_COMPONENT(BuildingPrice);

void BuildingPrice::Awake() {
    if (priceText && price >= 1) priceText->SetText(std::to_string(price));
    RefreshOverlay();
    if (baseResources) _gearsChanged = baseResources->GearsChanged.Add([this](int n) { OnGearsChanged(n); });
}

void BuildingPrice::OnDestroy() { _gearsChanged.Disconnect(); }

// The holder's current count decides, not the notified one: a listener may have spent since.
void BuildingPrice::OnGearsChanged(int) { RefreshOverlay(); }

void BuildingPrice::RefreshOverlay() {
    if (!overlay) return;
    int gears = baseResources ? baseResources->Gear() : 0;
    overlay->SetActive(gears < price);
}

} // namespace Game
