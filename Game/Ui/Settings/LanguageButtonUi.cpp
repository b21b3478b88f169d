#include "Game/Ui/Settings/LanguageButtonUi.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Resources/Translations.h"
#include "Game/Settings/LanguageSetting.h"

namespace Game {

SKY_REGISTER_COMPONENT(LanguageButtonUi);

void LanguageButtonUi::Awake() {
    _button = GetComponent<Engine::Button>();
    if (_button) _click = _button->onClick.Add([this] { ChooseNext(); });
    ShowChosen();
}

// The language may change elsewhere (a test, a later panel), so the label checks each frame.
void LanguageButtonUi::Update() {
    if (_shownFor != Engine::Translations::Current().Generation()) ShowChosen();
}

void LanguageButtonUi::OnDestroy() { _click.Disconnect(); }

void LanguageButtonUi::ChooseNext() {
    LanguageSetting::Choose(LanguageSetting::Next());
    ShowChosen();
}

void LanguageButtonUi::ShowChosen() {
    auto& translations = Engine::Translations::Current();
    if (label) label->SetText(translations.Chosen().name);
    _shownFor = translations.Generation();
}

} // namespace Game
