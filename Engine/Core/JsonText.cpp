#include "Engine/Core/JsonText.h"
#include "Engine/Core/Quote.h"
#include <algorithm>
#include <cstring>
#include <fmt/format.h>
#include <vector>

namespace Engine {

std::string JsonText::WithoutPrefix(const std::string& what) {
    for (const char* marker : {"parse error at ", "] "})
        if (size_t at = what.find(marker); at != std::string::npos) return what.substr(at + std::strlen(marker));
    return what;
}

// One pass over the text, strings skipped, before the parser builds anything.
bool JsonText::CheckDepth(std::string_view text, std::string& problem) {
    int depth = 0, line = 1;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            else if (c == '\n') ++line;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '\n') ++line;
        else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                problem = fmt::format("line {}: nested deeper than {} levels", line, maxDepth);
                return false;
            }
        } else if (c == ']' || c == '}') --depth;
    }
    return true;
}

// Parses again, following keys and indices, to name the place of the number that did not fit.
std::string JsonText::PathOfOverflow(std::string_view text) {
    struct Level {
        bool array;
        size_t elements = 0;
        std::string key;
    };
    std::vector<Level> levels;
    auto counted = [&] {
        if (!levels.empty() && levels.back().array) ++levels.back().elements;
    };
    auto follow = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        switch (event) {
        case E::object_start:
            counted();
            levels.push_back({false});
            break;
        case E::array_start:
            counted();
            levels.push_back({true});
            break;
        case E::object_end:
        case E::array_end:
            if (!levels.empty()) levels.pop_back();
            break;
        case E::key: levels.back().key = parsed.get<std::string>(); break;
        case E::value: counted(); break;
        }
        return true;
    };
    try {
        nlohmann::json unused = nlohmann::json::parse(text, follow);
    } catch (const nlohmann::json::exception&) {
    }
    // An open array counts the element being read, except the innermost: its failing one was
    // never announced.
    std::string path;
    for (size_t i = 0; i < levels.size(); ++i) {
        const Level& level = levels[i];
        if (level.array) path += fmt::format("[{}]", i + 1 == levels.size() ? level.elements : level.elements - 1);
        else path += (path.empty() ? "" : ".") + level.key;
    }
    return path;
}

std::optional<nlohmann::json> JsonText::Parse(std::string_view text, std::string& problem) {
    if (!CheckDepth(text, problem)) return std::nullopt;
    // JSON has no place for a NUL byte, and the parser would take it for the end of the text.
    if (size_t nul = text.find('\0'); nul != std::string_view::npos) {
        const auto line = 1 + std::count(text.begin(), text.begin() + std::ptrdiff_t(nul), '\n');
        problem = fmt::format("bad JSON: line {}: a NUL byte, which JSON text never holds", line);
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        problem = "bad JSON: " + WithoutPrefix(e.what());
    } catch (const nlohmann::json::out_of_range& e) {
        // The only range fault of parsing: a number beyond a double (1e400).
        std::string what = e.what(), number;
        if (size_t open = what.find('\''), close = what.rfind('\''); open != std::string::npos && close > open)
            number = what.substr(open + 1, close - open - 1);
        std::string path = PathOfOverflow(text);
        problem = fmt::format("{}the number {} is too large", path.empty() ? "" : path + ": ", Quote::Short(number));
    } catch (const nlohmann::json::exception& e) {
        problem = "bad JSON: " + WithoutPrefix(e.what());
    }
    return std::nullopt;
}

} // namespace Engine
