/*
 * Checks the splitting of text with colour tags into coloured runs, the parsing of colour values
 * and the stripping of tags. Parsed and expected runs are both turned into strings by one helper
 * before they are compared, so a mismatch prints readably.
 */
#include "Engine/Ui/RichText.h"
#include <gtest/gtest.h>

using Engine::RichText;
using Engine::TextRun;

namespace {
const glm::vec4 base{0.2f, 0.3f, 0.4f, 1};
const glm::vec4 red{1, 0, 0, 1};
const glm::vec4 green{0, 1, 0, 1};
const glm::vec4 blue{0, 0, 1, 1};
const glm::vec4 clear{0, 0, 0, 0};

// Channels are rounded to 0-255, so 0.2 shows as 51 and tiny float differences don't matter. The
// brackets keep run borders visible: the same text split differently compares unequal.
std::string Show(const std::vector<TextRun>& runs) {
    std::string out;
    for (auto& r : runs)
        out += "[" + r.text + "|" + std::to_string(int(r.color.r * 255 + 0.5f)) + "," +
               std::to_string(int(r.color.g * 255 + 0.5f)) + "," + std::to_string(int(r.color.b * 255 + 0.5f)) + "," +
               std::to_string(int(r.color.a * 255 + 0.5f)) + "]";
    return out;
}
} // namespace

TEST(UiRichText, SplitsColourTagsIntoRuns) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // A closing tag returns to the enclosing colour, and empty runs are dropped. A refused opening
    // tag stays as text and opens nothing, so its closing tag stays too, all in one run. A tag
    // without a value is consumed but keeps the current colour.
    const Case cases[] = {
        {"plain", {{"plain", base}}},
        {"", {}},
        {"a<color=red>b</color>c", {{"a", base}, {"b", red}, {"c", base}}},
        {"<color=red>r<color=#00ff00>g</color>r</color>", {{"r", red}, {"g", green}, {"r", red}}},
        {"x<color=blue>y", {{"x", base}, {"y", blue}}}, // left open: runs to the end
        {"<color=RED>r</color>", {{"r", red}}},
        {"<color=\"blue\">b</color>", {{"b", blue}}},
        {"<color=#f00>r</color><color=#0F0F>g</color>", {{"r", red}, {"g", green}}},
        {"Loading.<color=#00000000>..</color>", {{"Loading.", base}, {"..", clear}}},
        {"<color>GameProcess: Battle</color>", {{"GameProcess: Battle", base}}},
        {"a < b", {{"a < b", base}}}, // stray '<'
        {"<<color=red>x", {{"<", base}, {"x", red}}},
        {"<color=red", {{"<color=red", base}}}, // never closed by '>'
        {"</color>x", {{"</color>x", base}}},   // nothing open
        {"<color=nothing>x</color>", {{"<color=nothing>x</color>", base}}},
        {"<color=#12345>x", {{"<color=#12345>x", base}}}, // five digits is no colour
        {"<b>bold</b>", {{"<b>bold</b>", base}}},         // only colour tags are parsed
        {"<color=red></color>", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Show(RichText::Parse(c.text, base)), Show(c.runs)) << c.text;
}

TEST(UiRichText, ParsesHexWithAlphaAndStrips) {
    auto c = RichText::ParseColor("#11223380");
    // Stops here on failure, since the next lines dereference the result.
    ASSERT_TRUE(c);
    EXPECT_NEAR(c->r, 0x11 / 255.0f, 1e-6f);
    EXPECT_NEAR(c->a, 0x80 / 255.0f, 1e-6f);
    EXPECT_FALSE(RichText::ParseColor("#11223g"));
    EXPECT_FALSE(RichText::ParseColor(""));
    // Stripping follows the same pairing as parsing: the first closing tag matches the opening one
    // and goes, the second has nothing open and remains.
    EXPECT_EQ(RichText::Strip("<color=red>level_start: </color>a < b</color>"), "level_start: a < b</color>");
}
