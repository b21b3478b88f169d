#pragma once
#include <glm/glm.hpp>

namespace Engine {

// The game area in pixels, and where it sits in the window that shows it. The game is laid out
// for a phone held upright: in a window wider than that (landscape, square, a desktop's full
// screen) the game area is the widest upright strip of the window's full height, centred, and the
// backdrop fills both sides. Everything the game reads (layout, camera, pointer) is in game-area
// pixels. Headless runs keep the default portrait phone size, window and area alike.
//
// A phone's notch, rounded corners and system bars leave safe-area insets: the game area keeps
// inside them (so the HUD and panels do), while the sea and sky run on under them.
class Screen {
public:
    // Window pixels along each edge that the game area keeps clear of.
    struct Insets {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Insets&) const = default;
    };

    // The widest game area, width over height.
    static constexpr int widestAspectWidth = 9;
    static constexpr int widestAspectHeight = 16;

    int width = 720; // the game area
    int height = 1280;
    float dpi = 326;
    bool fullscreen = false;

    int windowWidth = 720; // the drawable surface of the window
    int windowHeight = 1280;
    int areaX = 0; // the game area's bottom-left corner in the window
    int areaY = 0;
    Insets insets; // as the window last reported them; FitWindow applies them

    // Lays the game area into a window of that many drawable pixels (at least 1 a side), inside
    // the insets; insets that leave no room are ignored. The area stays centred across the
    // window, clear of the wider of the side insets, so both sides of it look alike.
    void FitWindow(int drawableWidth, int drawableHeight);
    // A window point (pixels from the bottom-left) as a game-area point; outside the area it
    // lies below 0 or beyond the area's size.
    glm::vec2 WindowToArea(glm::vec2 windowPoint) const { return windowPoint - glm::vec2(float(areaX), float(areaY)); }
    bool InArea(glm::vec2 areaPoint) const {
        return areaPoint.x >= 0 && areaPoint.y >= 0 && areaPoint.x <= float(width) && areaPoint.y <= float(height);
    }
    bool Pillarboxed() const { return width < windowWidth; }
};

} // namespace Engine
