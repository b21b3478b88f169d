#pragma once
#include <array>
#include <cstdint>

namespace Engine {

// A small, fast pseudo-random generator (xoshiro256**) with the ranges the rules use. The same
// seed gives the same numbers on every platform: no standard distributions are involved.
class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 0);

    // An integer in [a, b); a when b <= a.
    int Range(int a, int b);
    // A float in [a, b], both ends included (either order of the bounds).
    float Range(float a, float b);
    // A float in [0, 1], both ends included.
    float Value();
    uint64_t NextUInt64();
    uint32_t NextUInt32() { return uint32_t(NextUInt64() >> 32); }

    // The whole state, to put a generator back where it was (a match continued).
    std::array<uint64_t, 4> State() const { return {_s[0], _s[1], _s[2], _s[3]}; }
    void SetState(const std::array<uint64_t, 4>& s) {
        for (std::size_t i = 0; i < 4; ++i) _s[i] = s[i];
    }

private:
    uint64_t _s[4];
};

// Spreads a seed over 64 bits; also used to derive seeds from one master seed.
uint64_t SplitMix64(uint64_t& state);

} // namespace Engine
