#include "Game/Ui/Weapon/HoldHint.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Game/Buildings/RocketBuilding.h"

namespace Game {

SKY_REGISTER_COMPONENT(HoldHint);

void HoldHint::Awake() {
    _rocketStarted =
        EventRepository::RocketStarted().Add([this](RocketFlight*, Engine::Transform*, bool p) { OnRocketStarted(p); });
    _stateChanged = EventRepository::GameProcessStateChanged().Add(
        [this](GameProcessStateEnum s) { OnGameProcessStateChanged(s); });
    if (!_hint) _hint = StartRoutine(HintProcess());
}

void HoldHint::OnDestroy() {
    _rocketStarted.Disconnect();
    _stateChanged.Disconnect();
}

Engine::Routine HoldHint::HintProcess() {
    co_await Engine::WaitForSeconds{duration};
    _hint = {};
    GetSceneObject().SetActive(false);
}

// A routine still running is left to run: whichever ends first hides the hint.
void HoldHint::Show() {
    GetSceneObject().SetActive(true);
    _hint = StartRoutine(HintProcess());
}

// Hiding the hint, or the panel it sits on, stops its routine.
void HoldHint::OnDisable() { _hint = {}; }

void HoldHint::Update() {
    if (!_hint) {
        // Its routine went with the panel: the hint of a past battle does not linger.
        GetSceneObject().SetActive(false);
        return;
    }
    if (!Engine::Runtime::Current().input.PointerDown()) return;
    StopRoutine(_hint);
    _hint = {};
    GetSceneObject().SetActive(false);
}

void HoldHint::OnGameProcessStateChanged(GameProcessStateEnum state) {
    if (state == GameProcessStateEnum::Battle && RocketBuilding::Any(true)) Show();
}

void HoldHint::OnRocketStarted(bool isPlayer) {
    if (isPlayer && RocketBuilding::Any(true, true)) Show();
}

} // namespace Game
