/*
 * Finds the Assets directory, starting from where the running program lies. The installed and
 * source directories are tried in turn and must exist; the configured one is returned unchecked as
 * the last resort.
 */
#include "Engine/Assets/AssetRoot.h"
#include <system_error>

namespace Engine {

namespace {
// Linux links /proc/self/exe to the running program. If it cannot be read, the empty path makes
// Default skip the installed copy.
std::filesystem::path ProgramDirectory() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}
} // namespace

std::filesystem::path AssetRoot::InstalledBeside(const std::filesystem::path& programDirectory) {
    return programDirectory.parent_path() / "share" / "skysalvo" / "Assets";
}

std::filesystem::path AssetRoot::Default() {
    std::error_code ec;
    if (const auto dir = ProgramDirectory(); !dir.empty()) {
        const auto installed = InstalledBeside(dir);
        if (std::filesystem::is_directory(installed, ec)) return installed;
    }
    const std::filesystem::path source = SKYSALVO_SOURCE_ASSETS;
    if (std::filesystem::is_directory(source, ec)) return source;
    return SKYSALVO_INSTALL_ASSETS;
}

} // namespace Engine
