#pragma once
#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/RichText.h"
#include "Engine/Ui/TextAlignment.h"
#include <string>
#include <vector>

namespace Engine {

// A label. With richText on, colour tags in the string are parsed into runs (RichText); the
// backend draws Runs() in order, wrapping at the rectangle's width, at PixelFontSize(). Text that
// does not fit overflows downwards; with fitWidth a word wider than the rectangle shrinks it instead.
class Text : public Graphic {
    SKY_COMPONENT(Text, Graphic)
public:
    std::string text;
    int fontSize = 32; // layout units
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool richText = true;
    bool fitWidth = false; // a word too wide for the rectangle shrinks the label rather than run past

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("text", text);
        v("fontSize", fontSize);
        v("alignment", alignment);
        v("richText", richText);
        v("fitWidth", fitWidth);
    }
    void CheckFields(LoadContext& ctx) const override;

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    // The runs to draw, in DrawColor() where no tag says otherwise.
    std::vector<TextRun> Runs() const;
    float PixelFontSize() const { return float(fontSize) * Scale(); }
};

} // namespace Engine
