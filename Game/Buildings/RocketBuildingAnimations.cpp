/*
 * Plays a launcher's recharge when the game enters the build phase. The listener added in Awake
 * calls Recharge, which starts a routine if the object is active; the routine shows the view,
 * clears IsIdle, waits and sets it again.
 */
#include "Game/Buildings/RocketBuildingAnimations.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Game/GameEvents/EventRepository.h"

namespace Game {

SKY_REGISTER_COMPONENT(RocketBuildingAnimations);

int RocketBuildingAnimations::IsIdle() {
    static const int id = Engine::Animator::StringToHash("IsIdle");
    return id;
}

void RocketBuildingAnimations::Awake() {
    // Stays null without an Animator; a recharge then only shows the view.
    _animator = GetComponent<Engine::Animator>();
    _stateChanged = EventRepository::GameProcessStateChanged().Add(
        [this](GameProcessStateEnum state) { OnGameProcessStateChanged(state); });
}

// The listener captures this, so it has to go before the component does.
void RocketBuildingAnimations::OnDestroy() { _stateChanged.Disconnect(); }

void RocketBuildingAnimations::OnGameProcessStateChanged(GameProcessStateEnum state) {
    if (state == GameProcessStateEnum::Build) Recharge();
}

// A hidden opponent launcher keeps this part of it switched off: there is nothing to show, and a
// routine cannot run there.
void RocketBuildingAnimations::Recharge() {
    if (GetSceneObject().ActiveInHierarchy()) StartRoutine(RechargeProcess());
}

Engine::Routine RocketBuildingAnimations::RechargeProcess() {
    if (view) view->SetActive(true);
    if (_animator) _animator->SetBool(IsIdle(), false);
    co_await Engine::WaitForSeconds{rechargeDuration};
    if (_animator) _animator->SetBool(IsIdle(), true);
}

} // namespace Game
