#include "Platform/TextLayout.h"
#include "Engine/Resources/TextDecoder.h"
#include "Platform/FontAtlas.h"
#include "Platform/TextShaper.h"
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace Platform {

namespace {
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Han, kana, Hangul syllables and full-width forms: a line may break between any two.
bool IsWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0x20000 && c <= 0x3134F);
}
bool NoBreakBefore(char32_t c) {
    static const std::u32string closing =
        U"、。，．！？：；）」』】〉》〕…ー々ぁぃぅぇぉっゃゅょァィゥェォッャュョ!?,.:;)]}%";
    return closing.find(c) != std::u32string::npos;
}
bool NoBreakAfter(char32_t c) {
    static const std::u32string opening = U"（「『【〈《〔([{";
    return opening.find(c) != std::u32string::npos;
}
// Whether a new line may start at text[k].
bool MayBreakBefore(const std::u32string& text, size_t k) {
    if (k == 0 || k >= text.size() || IsSpace(text[k])) return false;
    if (IsSpace(text[k - 1])) return true;
    return (IsWide(text[k - 1]) || IsWide(text[k])) && !NoBreakBefore(text[k]) && !NoBreakAfter(text[k - 1]);
}

struct Line {
    size_t begin, end; // code points of the paragraph; end leaves trailing spaces out
    size_t full;       // end with the trailing spaces
};

std::vector<Line> BreakLines(const std::u32string& text, const std::vector<float>& advances, float maxWidth) {
    std::vector<Line> lines;
    size_t start = 0, lastBreak = std::string::npos;
    float x = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (MayBreakBefore(text, i)) lastBreak = i;
        x += advances[i];
        // A space never starts a new line, and a word wider than the whole line stays whole.
        if (IsSpace(text[i]) || x <= maxWidth || lastBreak == std::string::npos || lastBreak <= start) continue;
        lines.push_back({start, lastBreak, lastBreak});
        start = lastBreak;
        x = 0;
        for (size_t k = start; k <= i; ++k) x += advances[k];
    }
    lines.push_back({start, text.size(), text.size()});
    for (Line& line : lines)
        while (line.end > line.begin && IsSpace(text[line.end - 1])) --line.end;
    return lines;
}

// Where the spaces that end the paragraph begin.
size_t TrailingSpaces(const std::u32string& text) {
    size_t k = text.size();
    while (k > 0 && IsSpace(text[k - 1])) --k;
    return k;
}

struct Span {
    float x0 = 0, x1 = 0;
    bool set = false;
};
} // namespace

TextLayout::Result TextLayout::Layout(FontAtlas& font, const std::vector<Engine::TextRun>& runs, float pixelSize,
                                      bool bold, const Engine::PixelRect& rect, Engine::TextAlignment alignment,
                                      bool fitWidth, bool rightToLeft, bool fitBox) {
    if (fitBox) {
        Result fitted = Layout(font, runs, pixelSize, bold, rect, alignment, true, rightToLeft);
        // Each step down rewraps the words, so the fit is found a pixel at a time.
        while (fitted.height > rect.size.y && fitted.pixelSize > 1)
            fitted = Layout(font, runs, float(fitted.pixelSize - 1), bold, rect, alignment, true, rightToLeft);
        return fitted;
    }
    if (fitWidth) {
        Result fitted = Layout(font, runs, pixelSize, bold, rect, alignment, false, rightToLeft);
        // Down by the overshoot, then a pixel at a time for what shaping and rounding leave over.
        float size = pixelSize * rect.size.x / std::max(fitted.width, 1.0f);
        while (fitted.width > rect.size.x && fitted.pixelSize > 1) {
            fitted = Layout(font, runs, std::min(std::floor(size), float(fitted.pixelSize - 1)), bold, rect, alignment,
                            false, rightToLeft);
            size = float(fitted.pixelSize - 1);
        }
        return fitted;
    }
    Result result;
    result.pixelSize = std::max(1, int(std::lround(pixelSize)));
    const int shapeSize = FontAtlas::ClampSize(result.pixelSize);
    FontAtlas::Metrics m = font.GetMetrics(result.pixelSize, bold);
    result.ascent = m.ascent;
    result.descent = m.descent;

    // The text as code points with their colours, cut into paragraphs at line feeds.
    std::vector<std::u32string> paragraphs(1);
    std::vector<std::vector<glm::vec4>> colours(1);
    for (const Engine::TextRun& run : runs)
        for (char32_t c : Engine::TextDecoder::CodePoints(run.text)) {
            if (c == U'\n') {
                paragraphs.emplace_back();
                colours.emplace_back();
                continue;
            }
            paragraphs.back() += c;
            colours.back().push_back(run.color);
        }

    struct LaidLine {
        std::vector<TextShaper::Glyph> glyphs;
        float width = 0; // trailing spaces left out
        float trail = 0; // of the trailing spaces
        size_t paragraph = 0;
        Line line{};
    };
    std::vector<LaidLine> laid;
    std::vector<TextShaper::Paragraph> shaped;
    for (size_t p = 0; p < paragraphs.size(); ++p) {
        shaped.push_back(TextShaper::Analyse(font.Fonts(), paragraphs[p], bold, rightToLeft));
        const auto advances = TextShaper::Advances(font.Fonts(), shaped.back(), shapeSize);
        auto lines = BreakLines(paragraphs[p], advances, rect.size.x);
        // The last line keeps its trailing spaces, so a caret after a typed space moves on.
        lines.back().end = lines.back().full;
        const size_t trailing = TrailingSpaces(paragraphs[p]);
        for (const Line& line : lines) {
            LaidLine l{TextShaper::ShapeLine(font.Fonts(), shaped.back(), line.begin, line.end, shapeSize), 0, 0, p,
                       line};
            for (const auto& g : l.glyphs) {
                l.width += g.advance;
                if (g.cluster >= trailing) l.trail += g.advance;
            }
            l.width -= l.trail;
            laid.push_back(std::move(l));
        }
    }

    const float lineHeight = m.lineHeight;
    const float blockHeight = (m.ascent - m.descent) + lineHeight * float(laid.size() - 1);
    result.height = blockHeight;
    int column = int(alignment) % 3, row = int(alignment) / 3;
    float top = row == 0 ? rect.Max().y : row == 1 ? rect.Center().y + blockHeight * 0.5f : rect.min.y + blockHeight;
    for (size_t i = 0; i < laid.size(); ++i) {
        const LaidLine& line = laid[i];
        const TextShaper::Paragraph& paragraph = shaped[line.paragraph];
        result.width = std::max(result.width, line.width);
        float left = column == 0   ? rect.min.x
                     : column == 1 ? rect.Center().x - line.width * 0.5f
                                   : rect.Max().x - line.width;
        // Whole pixels keep the glyphs crisp.
        // Trailing spaces of a right-to-left paragraph stand at its left, outside the aligned width.
        if (paragraph.rightToLeft) left -= line.trail;
        glm::vec2 origin{std::round(left), std::round(top - m.ascent - lineHeight * float(i))};
        std::map<uint32_t, Span> spans; // by cluster
        float x = 0;
        for (const auto& g : line.glyphs) {
            const char32_t c = paragraph.text[g.cluster];
            Span& s = spans[g.cluster];
            s.x0 = s.set ? std::min(s.x0, x) : x;
            s.x1 = s.set ? std::max(s.x1, x + g.advance) : x + g.advance;
            s.set = true;
            if (!IsSpace(c) && g.glyph != UINT32_MAX)
                result.glyphs.push_back({g.face, g.glyph, c, origin + glm::vec2(x + g.offset.x, g.offset.y),
                                         colours[line.paragraph][g.cluster]});
            x += g.advance;
        }
        // A caret sits at the leading edge of its code point: a cluster of several (a conjunct, a
        // ligature) shares its width among them in reading order.
        const float lineEnd = paragraph.rightToLeft ? 0.0f : line.width + line.trail;
        for (size_t k = line.line.begin; k < line.line.full; ++k) {
            if (k >= line.line.end) {
                result.carets.push_back(origin + glm::vec2(lineEnd, 0));
                continue;
            }
            auto it = spans.upper_bound(uint32_t(k));
            if (it == spans.begin()) {
                result.carets.push_back(origin);
                continue;
            }
            auto next = it;
            --it;
            size_t clusterEnd = next == spans.end() ? line.line.end : std::min<size_t>(next->first, line.line.end);
            float share = float(k - it->first) / float(std::max<size_t>(1, clusterEnd - it->first));
            const Span& s = it->second;
            bool rtl = paragraph.levels[k] % 2;
            float at = rtl ? s.x1 - (s.x1 - s.x0) * share : s.x0 + (s.x1 - s.x0) * share;
            result.carets.push_back(origin + glm::vec2(at, 0));
        }
        if (i + 1 == laid.size()) {
            // After the last code point: its trailing edge.
            float end = lineEnd;
            if (line.line.end > line.line.begin && line.line.end == line.line.full) {
                auto it = spans.upper_bound(uint32_t(line.line.end - 1));
                if (it != spans.begin()) {
                    --it;
                    end = paragraph.levels[line.line.end - 1] % 2 ? it->second.x0 : it->second.x1;
                }
            }
            result.carets.push_back(origin + glm::vec2(end, 0));
        }
    }
    return result;
}

} // namespace Platform
