#pragma once
// Reading colours off a drawn frame, for the tests that look at pixels.
#include "Platform/Screenshot.h"
#include <cstdint>
#include <glm/glm.hpp>

namespace PixelTestKit {

// The colour at a point of the image, each channel from 0 to 1.
inline glm::vec3 Rgb(const Platform::Image& image, glm::vec2 p) {
    const uint8_t* px = image.At(int(p.x), int(p.y));
    return glm::vec3(px[0], px[1], px[2]) / 255.0f;
}

} // namespace PixelTestKit
