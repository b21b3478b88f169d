#pragma once

namespace Game {

// An on/off choice of the player kept in the preference store as 1 or 0, on when never set.
class StoredSwitch {
public:
    StoredSwitch() = delete;
    static bool Read(const char* key);
    // Stores and saves at once, so the choice survives a crash.
    static void Write(const char* key, bool on);
};

} // namespace Game
