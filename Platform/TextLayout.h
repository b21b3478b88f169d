#pragma once
#include "Engine/Ui/PixelRect.h"
#include "Engine/Ui/RichText.h"
#include "Engine/Ui/TextAlignment.h"
#include <glm/glm.hpp>
#include <vector>

namespace Platform {

class FontAtlas;

// Places the glyphs of a label: runs in reading order, wrapped at word boundaries to the
// rectangle's width (a word longer than a line runs past it), '\n' breaking lines, then aligned.
// Text that does not fit overflows downwards. With fitWidth, a word too wide for the rectangle
// shrinks the whole label until its widest line fits instead.
class TextLayout {
public:
    struct PlacedGlyph {
        char32_t codepoint;
        glm::vec2 pen; // on the baseline, screen pixels, y up
        glm::vec4 color;
    };
    struct Result {
        std::vector<PlacedGlyph> glyphs; // drawable ones (spaces left out)
        // Caret positions on the baseline before each code point and after the last one.
        std::vector<glm::vec2> carets;
        float ascent = 0, descent = 0;
        float width = 0; // of the widest line, trailing spaces left out
        int pixelSize = 0;
    };

    static Result Layout(FontAtlas& font, const std::vector<Engine::TextRun>& runs, float pixelSize, bool bold,
                         const Engine::PixelRect& rect, Engine::TextAlignment alignment, bool fitWidth = false);
};

} // namespace Platform
