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

// The first `count` code points of the runs, colours kept, with an ellipsis in the last one's colour.
std::vector<Engine::TextRun> Shortened(const std::vector<Engine::TextRun>& runs, size_t count) {
    std::vector<Engine::TextRun> out;
    glm::vec4 colour = runs.empty() ? glm::vec4(1) : runs.front().color;
    for (const Engine::TextRun& run : runs) {
        if (count == 0) break;
        // Byte length of the first `count` code points (the text is clean UTF-8).
        size_t bytes = 0;
        for (; bytes < run.text.size() && count > 0; --count) do
                ++bytes;
            while (bytes < run.text.size() && (uint8_t(run.text[bytes]) & 0xC0) == 0x80);
        out.push_back({run.text.substr(0, bytes), run.color});
        colour = run.color;
    }
    // Spaces before the ellipsis would read as a gap.
    while (!out.empty()) {
        std::string& t = out.back().text;
        while (!t.empty() && t.back() == ' ') t.pop_back();
        if (!t.empty()) break;
        out.pop_back();
    }
    out.push_back({"\u2026", colour});
    return out;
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

TextLayout::Result TextLayout::LayoutShortened(FontAtlas& font, const std::vector<Engine::TextRun>& runs,
                                               float pixelSize, float minPixelSize, bool bold,
                                               const Engine::PixelRect& rect, Engine::TextAlignment alignment,
                                               bool rightToLeft) {
    // Measured on a line too wide to wrap; the chosen text is then laid out in the real rectangle.
    const Engine::PixelRect wide{rect.min, {1e6f, rect.size.y}};
    const float least = std::max(1.0f, std::min(minPixelSize, pixelSize));
    auto widthAt = [&](const std::vector<Engine::TextRun>& text, float size) {
        return Layout(font, text, size, bold, wide, alignment, false, rightToLeft).width;
    };
    float size = pixelSize;
    float width = widthAt(runs, size);
    if (width > rect.size.x) size = std::max(least, std::floor(pixelSize * rect.size.x / std::max(width, 1.0f)));
    while (size < pixelSize && (width = widthAt(runs, size)) > rect.size.x && size > least) size -= 1;
    if (width <= rect.size.x) return Layout(font, runs, size, bold, rect, alignment, false, rightToLeft);

    // Cut only where a cluster starts, as the whole text shapes at the size it is drawn at.
    std::u32string text;
    for (const Engine::TextRun& run : runs)
        for (char32_t c : Engine::TextDecoder::CodePoints(run.text)) text += c;
    const auto paragraph = TextShaper::Analyse(font.Fonts(), text, bold, rightToLeft);
    const int shapeSize = FontAtlas::ClampSize(std::max(1, int(std::lround(least))));
    std::vector<size_t> cuts;
    for (const auto& g : TextShaper::ShapeLine(font.Fonts(), paragraph, 0, text.size(), shapeSize))
        if (g.cluster > 0) cuts.push_back(g.cluster);
    cuts.push_back(0);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    // The longest cut that fits: widths grow with the cut, so halve the range.
    size_t lo = 0, hi = cuts.size() - 1;
    while (lo < hi) {
        const size_t mid = (lo + hi + 1) / 2;
        if (widthAt(Shortened(runs, cuts[mid]), least) <= rect.size.x) lo = mid;
        else hi = mid - 1;
    }
    return Layout(font, Shortened(runs, cuts[lo]), least, bold, rect, alignment, false, rightToLeft);
}

} // namespace Platform
