#pragma once
#include <string>

namespace Game {

// Names for opponents, drawn from the "logins" text resource.
class Nicknames {
public:
    static constexpr const char* resourceName = "logins";
    // The most code points a name keeps where it is read (the stored nickname, a line of
    // "logins"): well above what the settings field lets a player type, and short enough to lay
    // out at once whatever a damaged file holds.
    static constexpr size_t maxCodePoints = 32;

    // A random line of "logins"; "PLAYER#" and five digits when there is none to draw.
    static std::string GetNickname();
    static std::string GeneratedName();
    // Empty or nothing but white space: shown, such a name would look like none at all.
    static bool IsBlank(const std::string& name);
    // `name` cut to maxCodePoints, never inside a UTF-8 sequence.
    static std::string Bounded(std::string name);
};

} // namespace Game
