/*
 * Reads the drawn frame back from GL, turns it into a top-down opaque RGBA image, and saves such
 * images as PNG.
 */
#include "Platform/Screenshot.h"
#include "Platform/GlApi.h"
#include <cstring>
#include <stb_image_write.h>

namespace Platform {

Image Screenshot::Capture(int width, int height) {
    Image image{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4)};
    GlApi& gl = Gl();
    // An alignment of 1 means no padding between rows, which the buffer has no room for.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL counts rows from the bottom; images from the top.
    size_t row = size_t(width) * 4;
    std::vector<uint8_t> swap(row);
    // Rows swap from the ends inwards; at height 5, rows 0 and 1 trade with 4 and 3, and row 2
    // stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = &image.rgba[size_t(y) * row];
        uint8_t* b = &image.rgba[size_t(height - 1 - y) * row];
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255; // the window is opaque
    return image;
}

bool Screenshot::WritePng(const Image& image, const std::string& path) {
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
}

} // namespace Platform
