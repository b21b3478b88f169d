/*
 * Switches panels as the game's phase changes. Awake subscribes to the phase event, SetUiState
 * checks the phase's number and casts it to a panel state, and ApplyPanel hides the phase panels
 * before showing those the new state needs. The subscription lasts until OnDestroy.
 */
#include "Game/Ui/UiState.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Game/GameEvents/EventRepository.h"

namespace Game {

SKY_REGISTER_COMPONENT(UiState);

void UiState::Awake() {
    // One touch at a time reaches the game.
    Engine::Runtime::Current().input.multiTouchEnabled = false;
    _stateChanged = EventRepository::GameProcessStateChanged().Add([this](GameProcessStateEnum s) { SetUiState(s); });
}

void UiState::OnDestroy() { _stateChanged.Disconnect(); }

void UiState::SetUiState(GameProcessStateEnum gameState) {
    int value = static_cast<int>(gameState);
    // The bounds are the lowest and highest panel states, 1 and 9, so None (0) is refused here too
    // and the panels stay as they were.
    if (value < static_cast<int>(UiStateEnum::TapToPlay) || value > static_cast<int>(UiStateEnum::Vs)) {
        Engine::Log::Error("<color=red>UiState: phase {} has no panel</color>", value);
        return;
    }
    ApplyPanel(static_cast<UiStateEnum>(value));
}

void UiState::Show(const Engine::Ref<Engine::SceneObject>& panel, bool on) {
    if (panel) panel->SetActive(on);
}

void UiState::ApplyPanel(UiStateEnum state) {
    // A repeated state returns early, so it does not bring back a panel that something else has
    // hidden since.
    if (state == _currentUiState) return;
    // resourcesPanel and headquarterPanel are not in this list, so a change of phase leaves them
    // as they are: resources shown by Init stay up through Battle until Win or Lose turns them
    // off.
    for (auto* p : {&tapToPlayPanel, &initPanel, &battleReadyPanel, &battlePanel, &buildingPanel, &winPanel, &losePanel,
                    &waitOpponentPanel, &vsPanel})
        Show(*p, false);
    _currentUiState = state;
    switch (state) {
    case UiStateEnum::TapToPlay: Show(tapToPlayPanel, true); break;
    case UiStateEnum::Init:
        Show(initPanel, true);
        Show(resourcesPanel, true);
        break;
    case UiStateEnum::BattleReady: Show(battleReadyPanel, true); break;
    case UiStateEnum::Battle:
        Show(headquarterPanel, true);
        Show(battlePanel, true);
        break;
    case UiStateEnum::Build: Show(buildingPanel, true); break;
    case UiStateEnum::Win:
    case UiStateEnum::Lose:
        Show(headquarterPanel, false);
        Show(resourcesPanel, false);
        Show(state == UiStateEnum::Win ? winPanel : losePanel, true);
        break;
    case UiStateEnum::WaitOpponent: Show(waitOpponentPanel, true); break;
    case UiStateEnum::Vs: Show(vsPanel, true); break;
    case UiStateEnum::None: break;
    }
}

} // namespace Game
