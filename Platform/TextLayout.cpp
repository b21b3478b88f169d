#include "Platform/TextLayout.h"
#include "Engine/Resources/TextDecoder.h"
#include "Platform/FontAtlas.h"
#include <algorithm>
#include <cmath>
#include <string>

namespace Platform {

namespace {
struct Item {
    char32_t codepoint;
    glm::vec4 color;
    float x; // pen from the line start
    float advance;
};
struct Line {
    std::vector<Item> items;
    float width = 0; // without trailing spaces
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

float TrimmedWidth(const std::vector<Item>& items) {
    for (size_t i = items.size(); i-- > 0;)
        if (!IsSpace(items[i].codepoint)) return items[i].x + items[i].advance;
    return 0;
}
} // namespace

TextLayout::Result TextLayout::Layout(FontAtlas& font, const std::vector<Engine::TextRun>& runs, float pixelSize,
                                      bool bold, const Engine::PixelRect& rect, Engine::TextAlignment alignment,
                                      bool fitWidth) {
    if (fitWidth) {
        Result fitted = Layout(font, runs, pixelSize, bold, rect, alignment, false);
        // Down by the overshoot, then a pixel at a time for what kerning and rounding leave over.
        float size = pixelSize * rect.size.x / std::max(fitted.width, 1.0f);
        while (fitted.width > rect.size.x && fitted.pixelSize > 1) {
            fitted = Layout(font, runs, std::min(std::floor(size), float(fitted.pixelSize - 1)), bold, rect, alignment);
            size = float(fitted.pixelSize - 1);
        }
        return fitted;
    }
    Result result;
    result.pixelSize = std::max(1, int(std::lround(pixelSize)));
    FontAtlas::Metrics m = font.GetMetrics(result.pixelSize, bold);
    result.ascent = m.ascent;
    result.descent = m.descent;
    const float maxWidth = rect.size.x;

    std::vector<Line> lines(1);
    char32_t previous = 0;
    // The last space of the current line, so that wrapping never searches the line again: a long
    // word stays linear in its length.
    size_t lastSpace = std::string::npos;
    for (const Engine::TextRun& run : runs) {
        for (char32_t c : Engine::TextDecoder::CodePoints(run.text)) {
            Line& line = lines.back();
            if (c == U'\n') {
                lines.emplace_back();
                previous = 0;
                lastSpace = std::string::npos;
                continue;
            }
            float kern = previous ? font.Kerning(previous, c, result.pixelSize, bold) : 0;
            float advance = font.Get(c, result.pixelSize, bold).advance;
            float x = line.items.empty() ? 0 : line.items.back().x + line.items.back().advance + kern;
            line.items.push_back({c, run.color, x, advance});
            previous = c;
            if (IsSpace(c)) lastSpace = line.items.size() - 1;
            if (IsSpace(c) || x + advance <= maxWidth || line.items.size() == 1) continue;
            // Too wide: move the last word to a new line. A word wider than the whole line stays
            // whole and runs past it ("Loading..." keeps its dots), cut words read worse.
            if (lastSpace == std::string::npos) continue;
            const size_t cut = lastSpace + 1;
            lastSpace = std::string::npos; // the moved word holds no space
            Line next;
            next.items.assign(line.items.begin() + long(cut), line.items.end());
            line.items.erase(line.items.begin() + long(cut), line.items.end());
            float shift = next.items.front().x;
            for (Item& item : next.items) item.x -= shift;
            lines.push_back(std::move(next));
        }
    }

    const float lineHeight = m.lineHeight;
    const float blockHeight = (m.ascent - m.descent) + lineHeight * float(lines.size() - 1);
    int column = int(alignment) % 3, row = int(alignment) / 3;
    float top = row == 0 ? rect.Max().y : row == 1 ? rect.Center().y + blockHeight * 0.5f : rect.min.y + blockHeight;
    for (size_t i = 0; i < lines.size(); ++i) {
        Line& line = lines[i];
        line.width = TrimmedWidth(line.items);
        result.width = std::max(result.width, line.width);
        float left = column == 0   ? rect.min.x
                     : column == 1 ? rect.Center().x - line.width * 0.5f
                                   : rect.Max().x - line.width;
        // Whole pixels keep the glyphs crisp.
        glm::vec2 origin{std::round(left), std::round(top - m.ascent - lineHeight * float(i))};
        for (const Item& item : line.items) {
            result.carets.push_back(origin + glm::vec2(item.x, 0));
            if (!IsSpace(item.codepoint))
                result.glyphs.push_back({item.codepoint, origin + glm::vec2(item.x, 0), item.color});
        }
        if (i + 1 == lines.size()) {
            float end = line.items.empty() ? 0 : line.items.back().x + line.items.back().advance;
            result.carets.push_back(origin + glm::vec2(end, 0));
        }
    }
    return result;
}

} // namespace Platform
