#pragma once
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace Platform {

class FontChain;

// One paragraph of text through the Unicode bidirectional algorithm (FriBidi), the font chain and
// HarfBuzz: joined scripts join, combining marks sit on their letters, and right-to-left runs
// read right to left inside left-to-right text and the other way round.
class TextShaper {
public:
    struct Glyph {
        int face;         // of the chain, or FontChain::noFace for a missing character's box
        uint32_t glyph;   // in that face
        float advance;    // pixels
        glm::vec2 offset; // from the pen, y up
        uint32_t cluster; // the code point (index in the paragraph) it was made from
    };
    struct Paragraph {
        std::u32string text;
        std::vector<uint8_t> levels; // bidirectional embedding level of each code point: odd reads right to left
        std::vector<int> faces;      // the face of each code point
        bool rightToLeft = false;    // the paragraph's own direction
        bool bold = false;
    };

    // rightToLeftDefault: the direction of a paragraph with no letter to tell (digits alone).
    static Paragraph Analyse(FontChain& fonts, std::u32string text, bool bold, bool rightToLeftDefault);
    // The glyphs of the code points [begin, end) laid out as one line, in drawing order from left to right.
    static std::vector<Glyph> ShapeLine(FontChain& fonts, const Paragraph& paragraph, size_t begin, size_t end,
                                        int pixelSize);
    // The advance of each code point as the whole paragraph shapes on one line (the parts of a
    // cluster after its first carry nothing), to measure where lines break.
    static std::vector<float> Advances(FontChain& fonts, const Paragraph& paragraph, int pixelSize);
    static float BoxAdvance(FontChain& fonts, int pixelSize);
};

} // namespace Platform
