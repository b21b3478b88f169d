#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

// The pixels of the frame just drawn, rows top to bottom, RGBA.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // Pixel (x, y) with y up from the bottom row, as the pointer counts.
    const uint8_t* At(int x, int yUp) const {
        return &rgba[(size_t(height - 1 - yUp) * size_t(width) + size_t(x)) * 4];
    }
};

// Reads back the default framebuffer and writes PNGs.
class Screenshot {
public:
    static Image Capture(int width, int height);
    // False when the file could not be written.
    static bool WritePng(const Image& image, const std::string& path);
};

} // namespace Platform
