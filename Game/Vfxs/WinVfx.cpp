/*
 * Listens for game state changes from Awake to OnDestroy and, on Win, switches the effect on if
 * the linked building is the player's.
 */
#include "Game/Vfxs/WinVfx.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Game/GameEvents/EventRepository.h"

namespace Game {

SKY_REGISTER_COMPONENT(WinVfx);

void WinVfx::Awake() {
    _stateChanged = EventRepository::GameProcessStateChanged().Add(
        [this](GameProcessStateEnum s) { OnGameProcessStateChanged(s); });
}

void WinVfx::OnDestroy() { _stateChanged.Disconnect(); }

void WinVfx::OnGameProcessStateChanged(GameProcessStateEnum state) {
    if (state == GameProcessStateEnum::Win && building && building->isPlayer && vfx) vfx->SetActive(true);
}

} // namespace Game
