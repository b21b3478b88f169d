#pragma once
#include <cstdint>

typedef struct _SDL_Haptic SDL_Haptic;

namespace Platform {

// The first haptic device SDL finds that can rumble (a phone's vibrator, a game pad); in a browser,
// its vibration interface where it has one. With none, vibration requests fall back to the screen
// shake that the renderer draws.
class Haptics {
public:
    Haptics();
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    // True when the device played it.
    bool Play(int64_t milliseconds);

private:
    SDL_Haptic* _device = nullptr;
    [[maybe_unused]] bool _browser = false; // read in the browser build only
};

} // namespace Platform
