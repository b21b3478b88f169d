#include "Game/Ui/Settings/SettingNicknameUi.h"
#include "Engine/Persistence/PreferenceStore.h"
#include "Engine/Resources/Translations.h"
#include "Game/Flags/Nicknames.h"

namespace Game {

SKY_REGISTER_COMPONENT(SettingNicknameUi);

std::string SettingNicknameUi::Stored() {
    return Nicknames::Bounded(Engine::PreferenceStore::Current().GetString(nicknameKey, DefaultNickname()));
}

std::string SettingNicknameUi::DefaultNickname() { return Engine::Translations::Current().Text(defaultNicknameKey); }

void SettingNicknameUi::OnEnable() {
    if (inputField) inputField->SetText(Stored());
}

// A blank field keeps the old name; anything else is kept exactly as typed, spaces included.
void SettingNicknameUi::OnDisable() {
    if (!inputField) return;
    const std::string& typed = inputField->GetText();
    if (Nicknames::IsBlank(typed)) return;
    auto& prefs = Engine::PreferenceStore::Current();
    prefs.SetString(nicknameKey, typed);
    prefs.Save();
}

} // namespace Game
