#pragma once
#include "Engine/Random/RandomGenerator.h"
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

// The shared random source of the current runtime, for the rules: Random::Range(0, 3).
// Every number comes from one master seed: fixed by Seed (the --seed option), from entropy
// otherwise. Independent generators derived from the same seed are handed out by NewGenerator.
// Presentation (effects, sound, anything drawn) has its own source, Cosmetic*: how many frames
// are drawn must never change what the rules draw, so they never share a stream.
class Random {
public:
    Random();

    static int Range(int a, int b) { return Current()._shared.Range(a, b); }
    static float Range(float a, float b) { return Current()._shared.Range(a, b); }
    static float Value() { return Current()._shared.Value(); }
    // One element of a list that is not empty, each as likely: Random::Pick(freePoints).
    template <class T>
    static const T& Pick(const std::vector<T>& items) {
        return items[size_t(Range(0, int(items.size())))];
    }

    // Restarts the shared source and the generator sequence from this seed.
    static void Seed(uint64_t masterSeed);
    static uint64_t MasterSeed() { return Current()._masterSeed; }
    // A generator of its own: the n-th call after seeding always gets the same numbers.
    static RandomGenerator NewGenerator();

    static float CosmeticRange(float a, float b) { return Current()._cosmetic.Range(a, b); }
    // A generator of the presentation's own, numbered apart from the rules' generators.
    static RandomGenerator NewCosmeticGenerator();

    static Random& Current();

    // Where every stream stands: what a continued match needs to draw the same numbers again.
    struct State {
        uint64_t masterSeed = 0, generatorsMade = 0, cosmeticMade = 0;
        std::array<uint64_t, 4> shared{}, cosmetic{};
    };
    static State Save();
    static void Restore(const State& state);

private:
    void Reset(uint64_t masterSeed);

    uint64_t _masterSeed = 0;
    uint64_t _generatorsMade = 0;
    uint64_t _cosmeticMade = 0;
    RandomGenerator _shared;
    RandomGenerator _cosmetic;
};

} // namespace Engine
