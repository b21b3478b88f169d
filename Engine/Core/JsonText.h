#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// JSON text from outside (assets, preferences) to a document. Nesting is limited, because the
// readers, copies and dumps of a document recurse; and a fault says where it is, down to the
// field when a number does not fit ("objects[2].position[0]: the number ... is too large").
class JsonText {
public:
    static constexpr int maxDepth = 100; // arrays and objects inside one another

    // The document, or nullopt with `problem` set to a message without the file's name.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string& problem);
    // nlohmann's "[json.exception.parse_error.101] parse error at line 1, column 2: ..." without
    // its prefix.
    static std::string WithoutPrefix(const std::string& what);

private:
    static bool CheckDepth(std::string_view text, std::string& problem);
    static std::string PathOfOverflow(std::string_view text);
};

} // namespace Engine
