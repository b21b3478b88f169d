#pragma once
#include "Engine/Ui/PixelRect.h"
#include "Engine/Ui/RichText.h"
#include "Engine/Ui/TextAlignment.h"
#include <glm/glm.hpp>
#include <vector>

namespace Platform {

class FontAtlas;

// Places the glyphs of a label: shaped (TextShaper), wrapped to the rectangle's width where a
// line may break (between words, and between Chinese or Japanese characters; a word longer than
// a line runs past it), '\n' breaking lines, then aligned. Text that does not fit overflows
// downwards. With fitWidth, a word too wide for the rectangle shrinks the whole label until its
// widest line fits instead.
class TextLayout {
public:
    struct PlacedGlyph {
        int face;           // of the atlas's font chain, or FontChain::noFace for a box
        uint32_t glyph;     // in that face
        char32_t codepoint; // the first one of the glyph's cluster
        glm::vec2 pen;      // on the baseline, screen pixels, y up
        glm::vec4 color;
    };
    struct Result {
        std::vector<PlacedGlyph> glyphs; // drawable ones (spaces left out)
        // Caret positions on the baseline before each code point (line breaks left out) and after
        // the last one, where the shaped text shows them: at the right edge of a right-to-left letter.
        std::vector<glm::vec2> carets;
        float ascent = 0, descent = 0;
        float width = 0;  // of the widest line, trailing spaces left out
        float height = 0; // of the block of lines, from the first one's ascent to the last one's descent
        int pixelSize = 0;
    };

    // rightToLeft: the direction of a paragraph no letter decides (the interface's language).
    // fitBox: the label shrinks until its lines fit the rectangle's height as well as its width.
    static Result Layout(FontAtlas& font, const std::vector<Engine::TextRun>& runs, float pixelSize, bool bold,
                         const Engine::PixelRect& rect, Engine::TextAlignment alignment, bool fitWidth = false,
                         bool rightToLeft = false, bool fitBox = false);
    // One line that shrinks to the rectangle's width but not below minPixelSize; what still does not
    // fit is cut between clusters (never inside a conjunct or a letter with its marks) and ends in
    // an ellipsis at its reading end.
    static Result LayoutShortened(FontAtlas& font, const std::vector<Engine::TextRun>& runs, float pixelSize,
                                  float minPixelSize, bool bold, const Engine::PixelRect& rect,
                                  Engine::TextAlignment alignment, bool rightToLeft = false);
};

} // namespace Platform
