#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace Engine {

// Where the player's preferences and analytics live: the --data-dir option when given, else
// $XDG_DATA_HOME/skysalvo (when absolute), else ~/.local/share/skysalvo. None when nothing is
// known: the game then keeps its state in memory.
class DataDirectory {
public:
    static std::optional<std::filesystem::path> Resolve(std::string_view overrideDir);
};

} // namespace Engine
