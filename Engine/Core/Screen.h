#pragma once

namespace Engine {

// The drawable surface in pixels. Headless runs keep the default portrait phone size.
class Screen {
public:
    int width = 720;
    int height = 1280;
    float dpi = 326;
    bool fullscreen = false;
};

} // namespace Engine
