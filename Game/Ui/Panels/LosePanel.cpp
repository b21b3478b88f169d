/*
 * Each enabling starts the delay before the content, hooks up the restart button and requests the
 * advert, without one waiting for another.
 */
#include "Game/Ui/Panels/LosePanel.h"
#include "Engine/Core/Runtime.h"
#include "Game/Games/GameProcess.h"

namespace Game {

SKY_REGISTER_COMPONENT(LosePanel);

void LosePanel::OnEnable() {
    StartRoutine(EnableLosePanel());
    if (restart) _restartClick = restart->onClick.Add([this] { RestartLevelClicked(); });
    _advert.ShowInterstitial();
}

void LosePanel::OnDisable() { _restartClick.Disconnect(); }

Engine::Routine LosePanel::EnableLosePanel() {
    co_await Engine::WaitForSeconds{duration};
    // The content is only switched on here; nothing in this class hides it again.
    if (root) root->SetActive(true);
}

void LosePanel::RestartLevelClicked() {
    if (auto* game = Engine::FindObjectOfType<GameProcess>()) game->ReloadLevel();
}

void LosePanel::CheckFields(Engine::LoadContext& ctx) const {
    ctx.Require(duration >= 0, "duration", "expected 0 seconds or more");
}

} // namespace Game
