#pragma once
#include <filesystem>

namespace Engine {

// Where the game's Assets directory is when no --assets names one.
class AssetRoot {
public:
    // Beside the program as installed (<prefix>/bin/skysalvo finds <prefix>/share/skysalvo/Assets,
    // so an installed or unpacked copy runs from any directory and any prefix), else the source
    // tree the program was built from, else the prefix it was configured for.
    static std::filesystem::path Default();
    // <dir>/../share/skysalvo/Assets for a program in <dir>.
    static std::filesystem::path InstalledBeside(const std::filesystem::path& programDirectory);
};

} // namespace Engine
