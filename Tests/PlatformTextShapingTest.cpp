// Text through the shaper with the real fonts: names in several scripts on one line, every line
// of every language table, carets over right-to-left text, and the box for a missing character.
#include "Engine/Resources/TextDecoder.h"
#include "Engine/Resources/Translations.h"
#include "FontAtlasTestKit.h"
#include "Platform/FontAtlas.h"
#include "Platform/TextLayout.h"
#include "Platform/TextShaper.h"
#include "Platform/Window.h"
#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <memory>

namespace {

using Glyphs = std::vector<Platform::TextLayout::PlacedGlyph>;

class PlatformTextShaping : public FontAtlasTestKit::FontAtlasTest {
protected:
    Platform::TextLayout::Result Layout(const std::string& text, bool rightToLeft = false, float width = 4000) {
        return Platform::TextLayout::Layout(*font, {{text, glm::vec4(1)}}, 32, true, {{0, 0}, {width, 400}},
                                            Engine::TextAlignment::MiddleLeft, false, rightToLeft);
    }
    // The glyphs drawn for code points in [first, last], in drawing order.
    static Glyphs Of(const Platform::TextLayout::Result& r, char32_t first, char32_t last) {
        Glyphs out;
        for (const auto& g : r.glyphs)
            if (g.codepoint >= first && g.codepoint <= last) out.push_back(g);
        return out;
    }
    std::string FaceName(int face) { return font->Fonts().Describe(face); }
    uint32_t NominalGlyph(int face, char32_t c) { return FT_Get_Char_Index(font->Fonts().Face(face, 32), c); }
};

TEST_F(PlatformTextShaping, ANameInThreeScriptsIsJoinedOrderedAndHasItsConjuncts) {
    const auto r = Layout("李小龙 مرحبا हिन्दी");
    for (const auto& g : r.glyphs)
        EXPECT_NE(g.face, Platform::FontChain::noFace) << "a box for U+" << std::hex << uint32_t(g.codepoint);

    const Glyphs han = Of(r, 0x4E00, 0x9FFF), arabic = Of(r, 0x0600, 0x06FF), hindi = Of(r, 0x0900, 0x097F);
    ASSERT_EQ(han.size(), 3u);
    for (const auto& g : han) EXPECT_NE(FaceName(g.face).find("CJK"), std::string::npos) << FaceName(g.face);

    // Arabic: five letters in the Arabic face, drawn right to left (the first letter rightmost),
    // in their joined forms rather than the isolated ones, between the Chinese and the Hindi.
    ASSERT_EQ(arabic.size(), 5u);
    EXPECT_EQ(FaceName(arabic[0].face), "NotoSansArabic-Bold.ttf");
    EXPECT_EQ(uint32_t(arabic.front().codepoint), uint32_t(U'ا')) << "the last letter is drawn first, leftmost";
    EXPECT_EQ(uint32_t(arabic.back().codepoint), uint32_t(U'م'));
    for (size_t i = 1; i < arabic.size(); ++i) EXPECT_LT(arabic[i - 1].pen.x, arabic[i].pen.x);
    int joined = 0;
    for (const auto& g : arabic) joined += g.glyph != NominalGlyph(g.face, g.codepoint);
    EXPECT_GE(joined, 4) << "letters were drawn in their isolated forms";
    EXPECT_GT(arabic.front().pen.x, han.back().pen.x);
    ASSERT_FALSE(hindi.empty());
    EXPECT_GT(hindi.front().pen.x, arabic.back().pen.x);

    // Devanagari: न्द is one conjunct, so the virama is never drawn on its own and the word
    // takes fewer glyphs than it has code points.
    EXPECT_EQ(FaceName(hindi[0].face), "NotoSansDevanagari-Bold.ttf");
    EXPECT_LT(hindi.size(), 6u);
    for (const auto& g : hindi) EXPECT_NE(g.glyph, NominalGlyph(g.face, 0x094D)) << "a bare virama";
}

// Every text of every table shapes with glyphs, not boxes, and has a caret per code point.
TEST_F(PlatformTextShaping, EveryTableLineIsDrawnWithoutBoxes) {
    Engine::Translations translations;
    translations.SetRoot(SKYSALVO_SOURCE_ASSETS);
    for (const auto& language : translations.Languages()) {
        font->Fonts().SetLanguage(language.code);
        for (const auto& [key, text] : Engine::Translations::ReadTable(translations.TableFile(language.code))) {
            const auto r = Layout(text, language.rightToLeft, 600);
            const auto points = Engine::TextDecoder::CodePoints(text);
            EXPECT_EQ(r.carets.size(),
                      size_t(std::count_if(points.begin(), points.end(), [](char32_t c) { return c != U'\n'; })) + 1)
                << language.code << " " << key;
            for (const auto& g : r.glyphs)
                EXPECT_NE(g.face, Platform::FontChain::noFace)
                    << language.code << " " << key << ": a box for U+" << std::hex << uint32_t(g.codepoint);
        }
    }
}

TEST_F(PlatformTextShaping, JapaneseHanComesFromTheJapaneseFaceOfTheCollection) {
    font->Fonts().SetLanguage("ja");
    const auto japanese = Of(Layout("設定"), 0x4E00, 0x9FFF);
    font->Fonts().SetLanguage("zh-Hans");
    const auto chinese = Of(Layout("設定"), 0x4E00, 0x9FFF);
    ASSERT_EQ(japanese.size(), 2u);
    ASSERT_EQ(chinese.size(), 2u);
    EXPECT_NE(japanese[0].face, chinese[0].face);
}

TEST_F(PlatformTextShaping, ACharacterNoFontHasIsAVisibleBox) {
    const auto r = Layout("A\U000F0001B");
    ASSERT_EQ(r.glyphs.size(), 3u);
    EXPECT_EQ(r.glyphs[1].face, Platform::FontChain::noFace);
    const auto& box = font->Get(r.glyphs[1].face, r.glyphs[1].glyph, r.pixelSize);
    EXPECT_GT(box.size.x, 2);
    EXPECT_GT(box.size.y, 8);
    EXPECT_GT(r.glyphs[2].pen.x, r.glyphs[1].pen.x + box.size.x) << "the box takes room of its own";
}

// Carets follow what is shown: inside right-to-left letters they move leftwards, and a Latin name
// inside Arabic text keeps reading left to right.
TEST_F(PlatformTextShaping, CaretsFollowTheShownOrder) {
    const auto mixed = Layout("ab مرحبا");
    ASSERT_EQ(mixed.carets.size(), 9u);
    EXPECT_LT(mixed.carets[0].x, mixed.carets[1].x);
    for (size_t i = 4; i < 8; ++i) EXPECT_GT(mixed.carets[i].x, mixed.carets[i + 1].x) << i;
    EXPECT_GT(mixed.carets[3].x, mixed.carets[2].x) << "the first Arabic letter's caret is at its right edge";

    const auto inside = Layout("لاعب PLAYER", true);
    const Glyphs latin = Of(inside, U'A', U'Z'), arabic = Of(inside, 0x0600, 0x06FF);
    ASSERT_EQ(latin.size(), 6u);
    EXPECT_EQ(uint32_t(latin.front().codepoint), uint32_t(U'P'));
    EXPECT_LT(latin.back().pen.x, arabic.front().pen.x) << "the Latin word stands left of the Arabic one";
    // Typing a space after the text moves the caret on.
    const auto typed = Layout("ab ");
    EXPECT_GT(typed.carets.back().x, typed.carets[2].x);
}

// Han text breaks between characters where there are no spaces to break at.
TEST_F(PlatformTextShaping, ChineseWrapsBetweenCharactersButNotBeforeClosingMarks) {
    const auto r = Layout("在敌方岛屿上拖动，按住后松开即可发射", false, 200);
    std::vector<float> baselines;
    for (const auto& g : r.glyphs)
        if (std::find(baselines.begin(), baselines.end(), g.pen.y) == baselines.end()) baselines.push_back(g.pen.y);
    EXPECT_GE(baselines.size(), 3u);
    EXPECT_LE(r.width, 200.0f);
    for (size_t i = 1; i < r.glyphs.size(); ++i)
        if (r.glyphs[i].codepoint == U'，') {
            EXPECT_EQ(r.glyphs[i].pen.y, r.glyphs[i - 1].pen.y) << "a comma opens a line";
        }
}

} // namespace
