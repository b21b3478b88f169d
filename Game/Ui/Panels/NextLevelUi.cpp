#include "Game/Ui/Panels/NextLevelUi.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Resources/Translations.h"

namespace Game {

SKY_REGISTER_COMPONENT(NextLevelUi);

// The win has already counted: the repository's level is the next one.
void NextLevelUi::OnEnable() {
    if (!levels || !label) return;
    const std::string& text = Engine::Translations::Current().Text(key);
    label->SetText(Engine::Translations::Filled(text, "level", std::to_string(levels->CurrentLevelIndex() + 1)));
}

} // namespace Game
