#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A stretch of label text drawn in one colour.
struct TextRun {
    std::string text;
    glm::vec4 color{1};
    bool operator==(const TextRun&) const = default;
};

// Colour tags in label text: <color=red>, <color=#rrggbb>, <color=#rrggbbaa> (also #rgb, #rgba,
// quoted values), closed by </color>; they nest. A bare <color> opens a span in the enclosing colour
// (log lines use it as a neutral marker). A tag left open runs to the end of the text. Anything that
// is not a well-formed colour tag, a stray '<' or a </color> with nothing open, is plain text.
// The tag's colour replaces the label's colour, alpha included, so "#00000000" hides its text while
// keeping its width.
class RichText {
public:
    // Runs in reading order; empty runs are dropped and neighbours of one colour merged.
    static std::vector<TextRun> Parse(std::string_view text, glm::vec4 baseColor);
    // The text without its colour tags.
    static std::string Strip(std::string_view text);
    // A colour name or a '#' hex colour; none when it is neither.
    static std::optional<glm::vec4> ParseColor(std::string_view value);
};

} // namespace Engine
