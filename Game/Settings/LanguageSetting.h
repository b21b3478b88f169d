#pragma once
#include <string>
#include <string_view>

namespace Game {

// The player's LANGUAGE choice. It is stored under "language" and overrides the system language
// from then on; a launch's --language still wins for that launch.
class LanguageSetting {
public:
    // Shows the language at once and stores the choice. An unshipped or damaged language changes
    // nothing (one log line).
    static void Choose(std::string_view code);
    // The shipped language after the shown one, the first after the last.
    static std::string Next();
};

} // namespace Game
