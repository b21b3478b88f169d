#pragma once
#include <cstdint>
#include <cstring>

namespace Engine {

// IEEE 754 half precision (1 sign, 5 exponent, 10 mantissa bits), the form rendered sound
// samples are kept in: half the memory of a float, and unlike 16-bit integers its error follows
// the level (about -66 dB below the sample itself) and nothing loud is clipped.
class HalfFloat {
public:
    HalfFloat() = delete;
    // Rounded to the nearest half, ties to even; beyond its range, infinity.
    static uint16_t FromFloat(float value);
    static float ToFloat(uint16_t half) {
        constexpr uint32_t magic = (254u - 15u) << 23, infinityOrNan = (127u + 16u) << 23;
        uint32_t bits = uint32_t(half & 0x7fffu) << 13;
        float f = 0, scale = 0;
        std::memcpy(&f, &bits, 4);
        std::memcpy(&scale, &magic, 4);
        f *= scale; // moves the exponent, denormals included
        std::memcpy(&bits, &f, 4);
        if (bits >= infinityOrNan) bits |= 255u << 23;
        bits |= uint32_t(half & 0x8000u) << 16;
        std::memcpy(&f, &bits, 4);
        return f;
    }
};

} // namespace Engine
