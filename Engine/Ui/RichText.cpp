/*
 * Turns label text with colour tags into coloured runs, or drops the tags. Parsing and stripping
 * share one walker, which keeps a stack of colours, has the tag reader judge each '<' and hands on
 * the plain stretches with the colour on top of the stack. Those stretches are views into the
 * caller's text, so both users copy them into strings of their own. Malformed markup raises no
 * error; it stays in the text as written.
 */
#include "Engine/Ui/RichText.h"
#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace Engine {

namespace {
struct NamedColor {
    std::string_view name;
    uint32_t rgb;
};
// Packed as 0xRRGGBB, without alpha. The array size must equal the number of entries: a spare one
// would have an empty name, which the empty value of <color=""> would match.
constexpr std::array<NamedColor, 23> namedColors{{
    {"aqua", 0x00ffff},      {"black", 0x000000},   {"blue", 0x0000ff},    {"brown", 0xa52a2a},  {"cyan", 0x00ffff},
    {"darkblue", 0x0000a0},  {"fuchsia", 0xff00ff}, {"green", 0x008000},   {"grey", 0x808080},   {"gray", 0x808080},
    {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},    {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"navy", 0x000080},
    {"olive", 0x808000},     {"orange", 0xffa500},  {"purple", 0x800080},  {"red", 0xff0000},    {"silver", 0xc0c0c0},
    {"teal", 0x008080},      {"white", 0xffffff},   {"yellow", 0xffff00},
}};

// Sizes are compared first because std::equal reads as many characters of b as a has.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accepts 3, 4, 6 or 8 digits, with the '#' already removed.
std::optional<glm::vec4> ParseHex(std::string_view hex) {
    for (char c : hex)
        if (HexDigit(c) < 0) return std::nullopt;
    bool shortForm = hex.size() == 3 || hex.size() == 4;
    if (!shortForm && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Starting at 1 leaves alpha opaque when only three channels are given.
    glm::vec4 out{1};
    size_t channels = shortForm ? hex.size() : hex.size() / 2;
    for (size_t i = 0; i < channels; ++i) {
        // A short digit stands for itself doubled: 'f' gives 15 * 17 = 255, like "ff", and '8'
        // gives 136, like "88".
        int value = shortForm ? HexDigit(hex[i]) * 17 : HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1]);
        out[int(i)] = float(value) / 255.0f;
    }
    return out;
}

enum class TagKind { None, Open, Close };
struct Tag {
    TagKind kind = TagKind::None;
    std::optional<glm::vec4> color; // none on a bare <color>
};

// `body` is what lies between '<' and '>'.
Tag ReadTag(std::string_view body) {
    if (EqualsNoCase(body, "/color")) return {TagKind::Close, std::nullopt};
    if (EqualsNoCase(body, "color")) return {TagKind::Open, std::nullopt};
    // At least one character must follow the six of "color=".
    if (body.size() < 7 || !EqualsNoCase(body.substr(0, 6), "color=")) return {};
    std::string_view value = body.substr(6);
    // Quotes must match, and the size check keeps a lone quote from serving as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    auto color = RichText::ParseColor(value);
    if (!color) return {};
    return {TagKind::Open, color};
}

// Counted from the '<'. The longest tag the reader accepts has 19 characters, so this leaves a
// little room.
constexpr size_t maxTagLength = 24;

// Walks the text once, calling `emit(text, color)` for plain stretches in order.
template <class Emit>
void Walk(std::string_view text, glm::vec4 baseColor, Emit&& emit) {
    // The base colour stays at the bottom: a closing tag with nothing open is turned into plain
    // text below, so back() has a colour to return.
    std::vector<glm::vec4> colors{baseColor};
    size_t plainStart = 0;
    size_t i = 0;
    auto flush = [&](size_t end) {
        if (end > plainStart) emit(text.substr(plainStart, end - plainStart), colors.back());
    };
    while (i < text.size()) {
        // The longest tag, <color="#rrggbbaa">, is short: looking further for its '>' would make
        // a text full of '<' quadratic.
        size_t close = text[i] == '<' ? text.substr(0, i + maxTagLength).find('>', i + 1) : std::string_view::npos;
        Tag tag = close == std::string_view::npos ? Tag{} : ReadTag(text.substr(i + 1, close - i - 1));
        if (tag.kind == TagKind::Close && colors.size() == 1) tag.kind = TagKind::None; // nothing open
        // Only one character is skipped, so a tag right after a stray '<' is still found:
        // "<<color=red>" keeps the first '<' as text and opens red at the second.
        if (tag.kind == TagKind::None) {
            ++i;
            continue;
        }
        // The text before the tag goes out before the stack changes, so it keeps its own colour.
        flush(i);
        if (tag.kind == TagKind::Open) colors.push_back(tag.color.value_or(colors.back()));
        else colors.pop_back();
        i = close + 1;
        plainStart = i;
    }
    flush(text.size());
}
} // namespace

std::optional<glm::vec4> RichText::ParseColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') return ParseHex(value.substr(1));
    for (const NamedColor& c : namedColors)
        if (EqualsNoCase(value, c.name))
            return glm::vec4(float((c.rgb >> 16) & 0xff) / 255.0f, float((c.rgb >> 8) & 0xff) / 255.0f,
                             float(c.rgb & 0xff) / 255.0f, 1.0f);
    return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view text, glm::vec4 baseColor) {
    std::vector<TextRun> runs;
    Walk(text, baseColor, [&](std::string_view piece, glm::vec4 color) {
        // Tags with no text between them leave no trace: "a<color=red></color>b" becomes the
        // single run "ab".
        if (!runs.empty() && runs.back().color == color) runs.back().text += piece;
        else runs.push_back({std::string(piece), color});
    });
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    Walk(text, glm::vec4(1), [&](std::string_view piece, glm::vec4) { out += piece; });
    return out;
}

} // namespace Engine
