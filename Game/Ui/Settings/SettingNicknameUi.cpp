#include "Game/Ui/Settings/SettingNicknameUi.h"
#include "Engine/Persistence/PreferenceStore.h"
#include <algorithm>
#include <cctype>

namespace Game {

SKY_REGISTER_COMPONENT(SettingNicknameUi);

std::string SettingNicknameUi::Stored() {
    return Engine::PreferenceStore::Current().GetString(nicknameKey, defaultNickname);
}

void SettingNicknameUi::OnEnable() {
    if (inputField) inputField->SetText(Stored());
}

// A blank field keeps the old name; anything else is kept exactly as typed, spaces included.
void SettingNicknameUi::OnDisable() {
    if (!inputField) return;
    const std::string& typed = inputField->GetText();
    if (std::all_of(typed.begin(), typed.end(), [](unsigned char c) { return std::isspace(c); })) return;
    auto& prefs = Engine::PreferenceStore::Current();
    prefs.SetString(nicknameKey, typed);
    prefs.Save();
}

} // namespace Game
