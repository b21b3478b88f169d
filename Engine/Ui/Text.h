#pragma once
#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/RichText.h"
#include "Engine/Ui/TextAlignment.h"
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// A label. With a key, it shows that key's text in the chosen language (Translations), looked up
// again when the language changes; SetText replaces it with text of the code's own. With richText on, colour tags in the string are parsed into runs (RichText); the
// backend draws Runs() in order, wrapping at the rectangle's width, at PixelFontSize(). Text that
// does not fit overflows downwards; with fitWidth a word wider than the rectangle shrinks it instead.
class Text : public Graphic {
    SKY_COMPONENT(Text, Graphic)
public:
    std::string text;
    std::string key;   // of Translations: the shown text in the chosen language
    int fontSize = 32; // layout units
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool richText = true;
    bool fitWidth = false; // a word too wide for the rectangle shrinks the label rather than run past
    bool fitBox = false;   // the label shrinks until it fits the rectangle, lines and all (translations)
    // Above 0: one line that shrinks to the width no further than this size (layout units) and
    // then ends in an ellipsis, so a long name stays readable (fitWidth and fitBox give way to it).
    int minFontSize = 0;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("text", text);
        v("key", key);
        v("fontSize", fontSize);
        v("alignment", alignment);
        v("richText", richText);
        v("fitWidth", fitWidth);
        v("fitBox", fitBox);
        v("minFontSize", minFontSize);
    }
    void CheckFields(LoadContext& ctx) const override;

    const std::string& GetText() const;
    void SetText(std::string value) {
        text = std::move(value);
        key.clear();
    }
    // The runs to draw, in DrawColor() where no tag says otherwise.
    std::vector<TextRun> Runs() const;
    float PixelFontSize() const { return float(fontSize) * Scale(); }
    float PixelMinFontSize() const { return float(minFontSize) * Scale(); }

private:
    mutable std::string _translated;
    mutable uint64_t _translatedFor = 0; // the Translations generation _translated was looked up in
};

} // namespace Engine
