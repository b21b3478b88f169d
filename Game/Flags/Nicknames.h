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
};

} // namespace Game
