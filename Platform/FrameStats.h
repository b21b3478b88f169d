#pragma once
#include <cstdint>

namespace Platform {

// What one frame asked of the driver, counted where the draw calls are made.
struct FrameStats {
    int64_t drawCalls = 0;
    int64_t triangles = 0;
    int64_t textLayouts = 0; // labels laid out anew: only those whose text or place changed

    void Add(int64_t calls, int64_t tris) {
        drawCalls += calls;
        triangles += tris;
    }
};

} // namespace Platform
