// Line breaking of labels with the real font: only between words, never inside one.
#include "Engine/Resources/TextDecoder.h"
#include "FontAtlasTestKit.h"
#include "Platform/FontAtlas.h"
#include "Platform/TextLayout.h"
#include "Platform/TextShaper.h"
#include "Platform/Window.h"
#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace {

class PlatformTextLayout : public FontAtlasTestKit::FontAtlasTest {
protected:
    // The label's lines, top to bottom, as the code points drawn on each (spaces are not drawn).
    std::vector<std::u32string> Lines(const std::string& text, float size, float width) {
        Engine::PixelRect rect{{100, 100}, {width, 400}};
        auto layout = Platform::TextLayout::Layout(*font, {{text, glm::vec4(1)}}, size, true, rect,
                                                   Engine::TextAlignment::MiddleLeft);
        std::map<float, std::u32string, std::greater<>> byBaseline;
        for (const auto& g : layout.glyphs) byBaseline[g.pen.y] += g.codepoint;
        std::vector<std::u32string> lines;
        for (auto& [y, line] : byBaseline) lines.push_back(line);
        return lines;
    }
};

std::vector<std::u32string> Words(const std::string& text) {
    std::vector<std::u32string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(std::u32string(w.begin(), w.end()));
    return words;
}

TEST_F(PlatformTextLayout, BreaksOnlyBetweenWords) {
    struct Case {
        std::string text;
        float size, width;
        size_t lines;
    };
    const Case cases[] = {
        {"Loading...", 48, 230, 1}, // one word wider than its box runs past it, dots and all
        {"Drag your headquarters and launcher onto your island", 30, 640, 2},
        {"Drag your headquarters and launcher onto your island", 30, 200, 6},
        {"HEADQUARTERS TO PLACE", 30, 120, 3}, // "HEADQUARTERS" alone is wider than the box
    };
    for (const Case& c : cases) {
        auto lines = Lines(c.text, c.size, c.width);
        EXPECT_EQ(lines.size(), c.lines) << c.text << " in " << c.width << " px";
        // Every line is a run of whole words, in order.
        auto words = Words(c.text);
        size_t next = 0;
        for (const auto& line : lines) {
            std::u32string joined;
            while (next < words.size() && joined.size() < line.size()) joined += words[next++];
            EXPECT_EQ(joined, line) << c.text << " in " << c.width << " px: a word was cut";
        }
        EXPECT_EQ(next, words.size()) << c.text;
    }
}

// A label that fits its width (a long nickname) shrinks only as far as its widest word needs.
TEST_F(PlatformTextLayout, FitWidthShrinksAWordWiderThanTheBoxAndNothingElse) {
    struct Case {
        std::string text;
        float width;
        bool shrinks;
    };
    const Case cases[] = {
        {"WWWWWWWWWWWWWWWW", 340, true},
        {"Drag your headquarters and launcher onto your island", 340, false}, // wraps instead
        {"PLAYER", 340, false},
    };
    for (const Case& c : cases) {
        Engine::PixelRect rect{{100, 100}, {c.width, 60}};
        auto fitted = Platform::TextLayout::Layout(*font, {{c.text, glm::vec4(1)}}, 30, true, rect,
                                                   Engine::TextAlignment::MiddleCenter, true);
        EXPECT_EQ(fitted.pixelSize < 30, c.shrinks) << c.text;
        EXPECT_LE(fitted.width, c.width) << c.text;
        EXPECT_GE(fitted.glyphs.front().pen.x, rect.min.x) << c.text;
        if (c.shrinks) { // as large as fits
            auto larger = Platform::TextLayout::Layout(*font, {{c.text, glm::vec4(1)}}, float(fitted.pixelSize + 1),
                                                       true, rect, Engine::TextAlignment::MiddleCenter);
            EXPECT_GT(larger.width, c.width) << c.text;
        }
    }
}

// A long name shrinks to a floor, then is cut between clusters and ends in an ellipsis at its
// reading end: the rightmost glyph left to right, the leftmost right to left.
TEST_F(PlatformTextLayout, ALongNameIsShortenedWithAnEllipsisBetweenWholeClusters) {
    struct Case {
        std::string text;
        bool rightToLeft, cut;
    };
    const Case cases[] = {
        {"Ace", false, false},
        {"WWWWWWWWWW", false, false}, // shrinks, but stays above the floor
        {"Commander Maximilian Longbottom III", false, true},
        {"क्षत्रिय क्षत्रिय क्षत्रिय क्षत्रिय क्षत्रिय क्षत्रिय क्षत्रिय", false, true}, // conjuncts on every cut
        {"محمد عبد الرحمن بن عبد الله الكبير الأول", true, true},
        {"שלמה בן דוד מלך ישראל הגדול", true, true},
    };
    const Engine::PixelRect rect{{100, 100}, {300, 60}};
    const float size = 30, least = 22;
    for (const Case& c : cases) {
        const std::vector<Engine::TextRun> runs{{c.text, glm::vec4(1)}};
        const auto r = Platform::TextLayout::LayoutShortened(*font, runs, size, least, true, rect,
                                                             Engine::TextAlignment::MiddleCenter, c.rightToLeft);
        ASSERT_FALSE(r.glyphs.empty()) << c.text;
        EXPECT_LE(r.width, rect.size.x) << c.text;
        EXPECT_GE(r.glyphs.front().pen.x, rect.min.x) << c.text;
        EXPECT_GE(float(r.pixelSize), least) << c.text;
        auto end = c.rightToLeft ? r.glyphs.front() : r.glyphs.back();
        for (const auto& g : r.glyphs) // drawing order need not be left to right inside a cluster
            if (c.rightToLeft ? g.pen.x < end.pen.x : g.pen.x > end.pen.x) end = g;
        EXPECT_EQ(end.codepoint == U'\u2026', c.cut) << c.text;
        if (!c.cut) continue;
        EXPECT_EQ(float(r.pixelSize), least) << c.text << ": cut before it shrank to the floor";
        // Whole clusters, at every width: the kept code points (carets count them, and the
        // ellipsis) end where a cluster of the full name starts.
        std::u32string points;
        for (char32_t p : Engine::TextDecoder::CodePoints(c.text)) points += p;
        const auto paragraph = Platform::TextShaper::Analyse(font->Fonts(), points, true, c.rightToLeft);
        std::set<size_t> starts;
        for (const auto& g : Platform::TextShaper::ShapeLine(font->Fonts(), paragraph, 0, points.size(), int(least)))
            starts.insert(g.cluster);
        for (float width = 150; width <= 300; width += 3) {
            const Engine::PixelRect box{rect.min, {width, 60}};
            const auto cut = Platform::TextLayout::LayoutShortened(*font, runs, size, least, true, box,
                                                                   Engine::TextAlignment::MiddleCenter, c.rightToLeft);
            EXPECT_LE(cut.width, width) << c.text;
            ASSERT_GE(cut.carets.size(), 2u) << c.text;
            EXPECT_TRUE(starts.count(cut.carets.size() - 2)) << c.text << " in " << width << " px: a cluster was split";
        }
    }
}

} // namespace
