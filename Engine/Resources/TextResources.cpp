/*
 * Finds a named file in the Text folder under the assets root and returns its bytes, or its text
 * by way of TextDecoder. The root is settled on first use unless SetRoot came earlier.
 */
#include "Engine/Resources/TextResources.h"
#include "Engine/Assets/AssetRoot.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Resources/TextDecoder.h"
#include <cstring>
#include <fstream>
#include <system_error>

namespace Engine {

namespace {
// Path separators and the two dot names could lead out of the Text folder, so they are refused, as
// are an empty name and a zero byte.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}
} // namespace

TextResources& TextResources::Current() { return Runtime::Current().Global<TextResources>(); }

std::filesystem::path TextResources::DefaultRoot() { return AssetRoot::Default(); }

const std::filesystem::path& TextResources::Root() {
    if (!_root) _root = DefaultRoot();
    return *_root;
}

std::optional<std::vector<uint8_t>> TextResources::LoadBytes(std::string_view name) {
    if (!IsPlainName(name)) {
        Log::Error("TextResources: \"{}\" is not a resource name", name);
        return std::nullopt;
    }
    const std::filesystem::path folder = Root() / "Text";
    // The name with ".txt" added is tried first, then the name as given: "notes" prefers notes.txt
    // over a file called notes. A file that is found but cannot be read ends the search.
    for (const auto& path : {folder / (std::string(name) + ".txt"), folder / std::string(name)}) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad() || !in.is_open()) {
            Log::Warning("TextResources: could not read {}: {}", path.string(), std::strerror(errno));
            return std::nullopt;
        }
        return bytes;
    }
    return std::nullopt;
}

std::optional<std::string> TextResources::LoadText(std::string_view name) {
    auto bytes = LoadBytes(name);
    if (!bytes) return std::nullopt;
    return TextDecoder::ToUtf8(*bytes);
}

} // namespace Engine
