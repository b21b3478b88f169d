#include "Engine/Audio/HalfFloat.h"

namespace Engine {

uint16_t HalfFloat::FromFloat(float value) {
    constexpr uint32_t infinity = 255u << 23, halfTooLarge = (127u + 16u) << 23;
    constexpr uint32_t denormalMagic = ((127u - 15u) + (23u - 10u) + 1u) << 23;
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    const uint32_t sign = bits & 0x80000000u;
    bits ^= sign;
    uint16_t out = 0;
    if (bits >= halfTooLarge) {
        out = bits > infinity ? 0x7e00 : 0x7c00; // NaN stays NaN
    } else if (bits < (113u << 23)) {
        // Too small for a normal half: the float adder rounds it into the denormal's place.
        float f = 0, magic = 0;
        std::memcpy(&f, &bits, 4);
        std::memcpy(&magic, &denormalMagic, 4);
        f += magic;
        std::memcpy(&bits, &f, 4);
        out = uint16_t(bits - denormalMagic);
    } else {
        const uint32_t odd = (bits >> 13) & 1u;
        bits += ((15u - 127u) << 23) + 0xfffu; // rebias, and round
        bits += odd;
        out = uint16_t(bits >> 13);
    }
    return uint16_t(out | (sign >> 16));
}

} // namespace Engine
