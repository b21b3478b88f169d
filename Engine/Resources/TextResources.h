#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The game's named text resources: "logins" is Assets/Text/logins.txt. One per runtime:
// TextResources::Current(). Reads from the assets root set by the app, else the default one.
class TextResources {
public:
    static TextResources& Current();

    void SetRoot(std::filesystem::path assetsRoot) { _root = std::move(assetsRoot); }
    const std::filesystem::path& Root();

    // The resource's bytes, or none when there is no such resource. A name is a plain file name
    // (no folders); anything else is refused with a log line.
    std::optional<std::vector<uint8_t>> LoadBytes(std::string_view name);
    // The same, decoded to UTF-8 (a byte-order mark names the encoding).
    std::optional<std::string> LoadText(std::string_view name);

    // The in-tree Assets/ when it exists (running from a build), else the installed one.
    static std::filesystem::path DefaultRoot();

private:
    std::optional<std::filesystem::path> _root;
};

} // namespace Engine
