#include "Game/Ui/Panels/WinPanel.h"
#include "Engine/Persistence/PreferenceStore.h"

namespace Game {

SKY_REGISTER_COMPONENT(WinPanel);

void WinPanel::OnEnable() {
    StartRoutine(EnableWinPanel());
    CountWin();
}

Engine::Routine WinPanel::EnableWinPanel() {
    co_await Engine::WaitForSeconds{duration};
    if (root) root->SetActive(true);
}

// The count survives restarts of the app; a stored value above 2 never equals 2 again, so it only
// grows and no advert follows a win any more.
void WinPanel::CountWin() {
    auto& prefs = Engine::PreferenceStore::Current();
    int count = prefs.GetInt(nextCallCountKey, 0) + 1;
    if (count == winsPerAdvert) {
        _advert.ShowInterstitial();
        count = 0;
    }
    prefs.SetInt(nextCallCountKey, count);
    prefs.Save();
}

void WinPanel::CheckFields(Engine::LoadContext& ctx) const {
    ctx.Require(duration >= 0, "duration", "expected 0 seconds or more");
}

} // namespace Game
