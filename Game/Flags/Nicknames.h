#pragma once
#include <string>

namespace Game {

// Names for opponents, drawn from the "logins" text resource.
class Nicknames {
public:
    static constexpr const char* resourceName = "logins";

    // A random line of "logins"; "PLAYER#" and five digits when there is none to draw.
    static std::string GetNickname();
    static std::string GeneratedName();
    // Empty or nothing but white space: shown, such a name would look like none at all.
    static bool IsBlank(const std::string& name);
};

} // namespace Game
