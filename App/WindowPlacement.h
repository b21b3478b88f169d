#pragma once
#include "App/AppOptions.h"
#include <optional>

namespace Engine {
class PreferenceStore;
}

namespace App {

// How the game's window opens: the command line's size and full-screen choice for that launch
// alone; otherwise as the window was left at the end of the last launch (shrunk to fit the
// display when it has less room now), or, the first time, upright and as tall as fits.
struct WindowPlacement {
    static constexpr const char* widthKey = "window_width";
    static constexpr const char* heightKey = "window_height";
    static constexpr const char* fullscreenKey = "window_fullscreen";

    struct Area {
        int width, height; // the display's usable area, in screen units
    };

    int width = 720;
    int height = 1280;
    bool fullscreen = false;
    bool remember = false; // store the window as it is at the end of the run

    static WindowPlacement Choose(const AppOptions& options, const Engine::PreferenceStore& prefs,
                                  std::optional<Area> usable);
    static void Remember(Engine::PreferenceStore& prefs, int width, int height, bool fullscreen);
    // Upright 9:16: 720x1280 where the usable area (title bar included) has room for it,
    // otherwise as tall as fits.
    static void DefaultSize(std::optional<Area> usable, int& width, int& height);
};

} // namespace App
