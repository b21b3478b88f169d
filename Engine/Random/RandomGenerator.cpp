#include "Engine/Random/RandomGenerator.h"
#include <algorithm>

namespace Engine {

namespace {
constexpr uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
} // namespace

uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

RandomGenerator::RandomGenerator(uint64_t seed) {
    // SplitMix never yields four zero words in a row, so the state is always valid.
    for (auto& word : _s) word = SplitMix64(seed);
}

uint64_t RandomGenerator::NextUInt64() {
    const uint64_t result = RotateLeft(_s[1] * 5, 7) * 9;
    const uint64_t t = _s[1] << 17;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = RotateLeft(_s[3], 45);
    return result;
}

int RandomGenerator::Range(int a, int b) {
    if (b <= a) return a;
    // Unbiased: multiply-shift with rejection of the short tail (Lemire).
    const uint32_t span = uint32_t(int64_t(b) - int64_t(a));
    uint64_t m = uint64_t(NextUInt32()) * span;
    if (uint32_t(m) < span) {
        const uint32_t threshold = uint32_t(-span) % span;
        while (uint32_t(m) < threshold) m = uint64_t(NextUInt32()) * span;
    }
    return int(int64_t(a) + int64_t(m >> 32));
}

float RandomGenerator::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes 1 reachable.
    return float(NextUInt64() >> 40) / float((1u << 24) - 1);
}

float RandomGenerator::Range(float a, float b) {
    const float v = a + (b - a) * Value();
    return std::clamp(v, std::min(a, b), std::max(a, b));
}

} // namespace Engine
