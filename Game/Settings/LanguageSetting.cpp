/*
 * Switches the shown language and stores it, and works out which one follows. Next changes nothing
 * itself, so its result has to be passed to Choose.
 */
#include "Game/Settings/LanguageSetting.h"
#include "Engine/Core/Log.h"
#include "Engine/Persistence/PreferenceStore.h"
#include "Engine/Resources/Translations.h"

namespace Game {

void LanguageSetting::Choose(std::string_view code) {
    auto& translations = Engine::Translations::Current();
    try {
        translations.Use(code);
    } catch (const Engine::TranslationError& e) {
        Engine::Log::Warning("Language: kept {}: {}", translations.Chosen().code, e.what());
        return;
    }
    auto& prefs = Engine::PreferenceStore::Current();
    // The code is read back from the translations rather than taken from the argument, so the
    // store holds what was really chosen.
    prefs.SetString(Engine::Translations::preferenceKey, translations.Chosen().code);
    prefs.Save();
    Engine::Log::Format("Language: {}", translations.Chosen().code);
}

std::string LanguageSetting::Next() {
    auto& translations = Engine::Translations::Current();
    const auto& languages = translations.Languages();
    const std::string& shown = translations.Chosen().code;
    // With three languages and the last one shown, (2 + 1) % 3 gives 0, the first.
    for (size_t i = 0; i < languages.size(); ++i)
        if (languages[i].code == shown) return languages[(i + 1) % languages.size()].code;
    // Reached when the shown code is not in the list; front() needs at least one language.
    return languages.front().code;
}

} // namespace Game
