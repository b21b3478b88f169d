/*
 * Computes the game area's size and position from the window size and its insets.
 */
#include "Engine/Core/Screen.h"
#include <algorithm>

namespace Engine {

void Screen::FitWindow(int drawableWidth, int drawableHeight) {
    windowWidth = std::max(1, drawableWidth);
    windowHeight = std::max(1, drawableHeight);
    const auto clear = [](int inset) { return std::max(0, inset); };
    int side = std::max(clear(insets.left), clear(insets.right));
    int bottom = clear(insets.bottom);
    int safeWidth = windowWidth - 2 * side;
    int safeHeight = windowHeight - clear(insets.top) - bottom;
    // Insets are dropped on both axes together, even when only one has no room left.
    if (safeWidth < 1 || safeHeight < 1) {
        side = bottom = 0;
        safeWidth = windowWidth;
        safeHeight = windowHeight;
    }
    // Rounded to the nearest pixel, so a 9:16 window is its own game area exactly.
    const long widest = (long(safeHeight) * widestAspectWidth * 2 + widestAspectHeight) / (widestAspectHeight * 2);
    // A 1920x1080 window without insets gives 607.5, rounded to 608, and areaX becomes 656.
    width = int(std::clamp<long>(widest, 1, safeWidth));
    height = safeHeight;
    areaX = (windowWidth - width) / 2;
    areaY = bottom;
}

} // namespace Engine
