#include "Engine/Core/Screen.h"
#include <algorithm>

namespace Engine {

void Screen::FitWindow(int drawableWidth, int drawableHeight) {
    windowWidth = std::max(1, drawableWidth);
    windowHeight = std::max(1, drawableHeight);
    // Rounded to the nearest pixel, so a 9:16 window is its own game area exactly.
    const long widest = (long(windowHeight) * widestAspectWidth * 2 + widestAspectHeight) / (widestAspectHeight * 2);
    width = int(std::clamp<long>(widest, 1, windowWidth));
    height = windowHeight;
    areaX = (windowWidth - width) / 2;
    areaY = 0;
}

} // namespace Engine
