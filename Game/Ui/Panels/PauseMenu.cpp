/*
 * Runs the pause menu of a match. Buttons and back input lead to the same few methods, and the
 * panel's active state is the only record of being open. The phase event decides when opening is
 * allowed; Open freezes the runtime and Resume releases it.
 */
#include "Game/Ui/Panels/PauseMenu.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Ui/UiEventSystem.h"
#include "Game/GameEvents/EventRepository.h"
#include "Game/Games/GameProcess.h"

namespace Game {

SKY_REGISTER_COMPONENT(PauseMenu);

void PauseMenu::Awake() {
    auto click = [this](const Engine::Ref<Engine::Button>& button, auto&& call) {
        if (button) _connections.push_back(button->onClick.Add(call));
    };
    click(pauseButton, [this] { Open(); });
    click(resume, [this] { Resume(); });
    click(giveUp, [this] { ShowConfirmation(true); });
    click(cancelGiveUp, [this] { ShowConfirmation(false); });
    click(confirmGiveUp, [this] { GiveUpConfirmed(); });
    _connections.push_back(Engine::UiEventSystem::Get().backPressed.Add([this] { Back(); }));
    _connections.push_back(
        EventRepository::GameProcessStateChanged().Add([this](GameProcessStateEnum p) { OnPhase(p); }));
    if (panel) panel->SetActive(false);
    // Starts outside a match, so the pause button stays hidden until a match phase is announced.
    OnPhase(GameProcessStateEnum::None);
}

void PauseMenu::OnDestroy() {
    _connections.clear();
    // The freeze belongs to the runtime and would outlast a menu destroyed while open.
    if (IsOpen()) Engine::Runtime::Current().SetFrozen(false);
}

// From the opening placement to the end of the match; the start screen has its own settings.
void PauseMenu::OnPhase(GameProcessStateEnum phase) {
    using P = GameProcessStateEnum;
    _inMatch = phase == P::Init || phase == P::BattleReady || phase == P::Battle || phase == P::Build;
    if (pauseButton) pauseButton->GetSceneObject().SetActive(_inMatch);
    // A match that ends under an open panel must not leave the game frozen.
    if (!_inMatch && IsOpen()) Resume();
}

void PauseMenu::Open() {
    if (!_inMatch || IsOpen()) return;
    // Resume leaves the confirmation as it was, so it is reset before the panel shows again.
    ShowConfirmation(false);
    panel->SetActive(true);
    Engine::Runtime::Current().SetFrozen(true);
    Engine::Log::Write("Pause: the game is paused");
}

void PauseMenu::Resume() {
    if (!IsOpen()) return;
    panel->SetActive(false);
    Engine::Runtime::Current().SetFrozen(false);
    Engine::Log::Write("Pause: the game goes on");
}

void PauseMenu::Back() {
    // The confirmation's own flag can stay on after the panel closes, hence the extra IsOpen
    // check.
    if (confirmation && confirmation->ActiveSelf() && IsOpen()) ShowConfirmation(false);
    else if (IsOpen()) Resume();
    else Open();
}

void PauseMenu::ShowConfirmation(bool on) {
    if (confirmation) confirmation->SetActive(on);
}

void PauseMenu::GiveUpConfirmed() {
    // Unfreezes first, as the rules stand still while the panel is open.
    Resume();
    GameProcess::GiveUp();
}

} // namespace Game
