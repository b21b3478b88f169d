/*
 * Shows the player's gears and rockets as text. Gears are written when they change. The rocket
 * label has two sources: the change event, and in Init, Build and Battle a launcher count made on
 * each update, which replaces what the event wrote. The phase is followed from Awake to OnDestroy,
 * the amounts from Start to OnDisable.
 */
#include "Game/Ui/Hints/PlayerResourceUi.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Game/Buildings/RocketBuilding.h"
#include "Game/GameEvents/EventRepository.h"
#include <string>

namespace Game {

SKY_REGISTER_COMPONENT(PlayerResourceUi);

void PlayerResourceUi::Awake() {
    _stateChanged = EventRepository::GameProcessStateChanged().Add([this](GameProcessStateEnum s) { _state = s; });
}

void PlayerResourceUi::Start() {
    if (!playerResources) return;
    // The present amounts are written first, since the events report only later changes.
    Write(gearsText, playerResources->Gear());
    Write(rocketsText, playerResources->Rockets());
    _gearsChanged = playerResources->GearsChanged.Add([this](int n) { Write(gearsText, n); });
    _rocketsChanged = playerResources->RocketsChanged.Add([this](int n) { Write(rocketsText, n); });
}

void PlayerResourceUi::Write(const Engine::Ref<Engine::Text>& label, int value) {
    if (label) label->SetText(std::to_string(value));
}

int PlayerResourceUi::CountLaunchers(bool readyOnly) const {
    int n = 0; // every frame: counted without a list
    Engine::Runtime::Current().GetScene().ForEachObjectOfType<RocketBuilding>([&](RocketBuilding* r) {
        // With three player launchers of which one is not ready, the label reads 3 while building
        // and 2 in battle.
        if (r->isPlayer && (!readyOnly || r->IsShootReady())) ++n;
    });
    return n;
}

void PlayerResourceUi::Update() {
    // In other phases nothing is counted, so the last number stays until a change event.
    if (_state == GameProcessStateEnum::Init || _state == GameProcessStateEnum::Build)
        Write(rocketsText, CountLaunchers(false));
    else if (_state == GameProcessStateEnum::Battle) Write(rocketsText, CountLaunchers(true));
}

// Once disabled the counts are no longer followed, even if enabled again.
void PlayerResourceUi::OnDisable() {
    _gearsChanged.Disconnect();
    _rocketsChanged.Disconnect();
}

void PlayerResourceUi::OnDestroy() { _stateChanged.Disconnect(); }

} // namespace Game
