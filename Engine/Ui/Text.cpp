/*
 * Chooses the string a label shows, its own or a translation, and splits it into coloured runs.
 */
#include "Engine/Ui/Text.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Resources/Translations.h"

namespace Engine {

SKY_REGISTER_COMPONENT(Text);

// The reference is to a member, so SetText or a later lookup changes what it shows.
const std::string& Text::GetText() const {
    if (key.empty()) return text;
    Translations& translations = Translations::Current();
    if (_translatedFor != translations.Generation()) {
        _translated = translations.Text(key);
        _translatedFor = translations.Generation();
    }
    return _translated;
}

std::vector<TextRun> Text::Runs() const {
    const std::string& shown = GetText();
    if (richText) return RichText::Parse(shown, DrawColor());
    // No run for empty text, as the rich text parser also gives.
    if (shown.empty()) return {};
    return {TextRun{shown, DrawColor()}};
}

void Text::CheckFields(LoadContext& ctx) const {
    ctx.Require(fontSize >= 1, "fontSize", "expected a size of 1 or more");
    ctx.Require(minFontSize >= 0 && minFontSize <= fontSize, "minFontSize", "expected 0 (off) up to fontSize");
}

} // namespace Engine
