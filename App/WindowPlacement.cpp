/*
 * Decides the size and full-screen state a window opens with and stores them at the end of a run.
 * Choose takes the first source that applies: the command line, the stored preferences, then
 * DefaultSize.
 */
#include "App/WindowPlacement.h"
#include "Engine/Persistence/PreferenceStore.h"
#include <algorithm>

namespace App {

namespace {
constexpr int minimumSide = 64;
constexpr int maximumSide = 16384;

// Preferences can hold anything, and 0 stands for a key that is not stored, so both sides must
// pass before either is used.
bool Plausible(int side) { return side >= minimumSide && side <= maximumSide; }
} // namespace

WindowPlacement WindowPlacement::Choose(const AppOptions& options, const Engine::PreferenceStore& prefs,
                                        std::optional<Area> usable) {
    WindowPlacement p;
    p.fullscreen = options.fullscreen;
    // Pictures repeat only at a fixed size, whatever the display.
    if (options.sizeGiven || !options.screenshot.empty()) {
        p.width = options.width;
        p.height = options.height;
        return p;
    }
    p.remember = !options.fullscreen;
    const int storedWidth = prefs.GetInt(widthKey, 0), storedHeight = prefs.GetInt(heightKey, 0);
    if (Plausible(storedWidth) && Plausible(storedHeight)) {
        p.width = storedWidth;
        p.height = storedHeight;
        if (usable && usable->width > 0 && usable->height > 0) {
            // A smaller display than last time: keep the shape, lose the size.
            const double shrink = std::min({1.0, double(usable->width) / p.width, double(usable->height) / p.height});
            // One factor serves both sides: 720x1280 on a usable area of 1000x640 shrinks by 0.5
            // to 360x640.
            p.width = std::max(minimumSide, int(p.width * shrink));
            p.height = std::max(minimumSide, int(p.height * shrink));
        }
    } else {
        DefaultSize(usable, p.width, p.height);
    }
    p.fullscreen = options.fullscreen || prefs.GetInt(fullscreenKey, 0) != 0;
    return p;
}

void WindowPlacement::DefaultSize(std::optional<Area> usable, int& width, int& height) {
    // Room for a title bar and a frame, which the window's own size does not include.
    constexpr int decoration = 48;
    width = 720;
    height = 1280;
    if (!usable || usable->width <= 0 || usable->height <= 0) return;
    const int roomHigh = usable->height - decoration;
    const int roomWide = usable->width - decoration / 4;
    if (width <= roomWide && height <= roomHigh) return;
    // The tighter side decides. For 1366x768 the room is 1354x720, so the height is 720 and the
    // width 720 * 9 / 16 = 405.
    height = std::max(minimumSide, std::min(roomHigh, roomWide * 16 / 9));
    width = std::max(minimumSide, height * 9 / 16);
}

void WindowPlacement::Remember(Engine::PreferenceStore& prefs, int width, int height, bool fullscreen) {
    // An implausible size keeps the stored one, while the full-screen flag is still updated.
    if (Plausible(width) && Plausible(height)) {
        prefs.SetInt(widthKey, width);
        prefs.SetInt(heightKey, height);
    }
    prefs.SetInt(fullscreenKey, fullscreen ? 1 : 0);
}

} // namespace App
