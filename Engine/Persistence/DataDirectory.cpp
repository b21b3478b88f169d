/*
 * Picks the folder for stored data from the override or the environment; it neither creates the
 * folder nor checks that it exists.
 */
#include "Engine/Persistence/DataDirectory.h"
#include <cstdlib>
#include <system_error>

namespace Engine {

std::optional<std::filesystem::path> DataDirectory::Resolve(std::string_view overrideDir) {
    if (!overrideDir.empty()) {
        std::error_code ec;
        // Made absolute so that a later change of the working directory does not move it; if that
        // fails, the path is used as given.
        auto absolute = std::filesystem::absolute(std::filesystem::path(overrideDir), ec);
        return ec ? std::filesystem::path(overrideDir) : absolute;
    }
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "skysalvo";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "skysalvo";
    return std::nullopt;
}

} // namespace Engine
