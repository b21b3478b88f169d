/*
 * Derives all random streams from one master seed, with separate counters for the rules' and the
 * presentation's generators. The n-th generator therefore depends on the seed and n, not on how
 * many numbers were drawn before. Save and Restore cover the seed, the counters and the two shared
 * sources; generators already handed out must be saved by their holders.
 */
#include "Engine/Random/Random.h"
#include "Engine/Core/Runtime.h"
#include <chrono>
#include <random>

namespace Engine {

namespace {
uint64_t EntropySeed() {
    std::random_device device;
    uint64_t seed = (uint64_t(device()) << 32) ^ device();
    // Some random_device implementations are deterministic; the clock breaks the tie.
    return seed ^ uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

// Stream 0 is the shared source; generators take streams 1, 2, ... The presentation's streams
// come from a master seed of their own, derived from the same one.
uint64_t StreamSeed(uint64_t master, uint64_t stream) {
    // The multiplier is odd, so different stream numbers give different states under one master.
    uint64_t state = master ^ (stream * 0xD1B54A32D192ED03ull);
    return SplitMix64(state);
}
uint64_t CosmeticMaster(uint64_t master) {
    uint64_t state = master ^ 0xC05E71C5EED5ull;
    return SplitMix64(state);
}
} // namespace

Random::Random() { Reset(EntropySeed()); }

Random& Random::Current() { return Runtime::Current().Global<Random>(); }

// Resets the counters as well, so generator numbering starts over; generators handed out earlier
// carry on unaffected.
void Random::Reset(uint64_t masterSeed) {
    _masterSeed = masterSeed;
    _generatorsMade = 0;
    _cosmeticMade = 0;
    _shared = RandomGenerator(StreamSeed(masterSeed, 0));
    _cosmetic = RandomGenerator(StreamSeed(CosmeticMaster(masterSeed), 0));
}

void Random::Seed(uint64_t masterSeed) { Current().Reset(masterSeed); }

Random::State Random::Save() {
    const Random& r = Current();
    return {r._masterSeed, r._generatorsMade, r._cosmeticMade, r._shared.State(), r._cosmetic.State()};
}

// Seed and counters belong together: with generatorsMade at 3, the next NewGenerator call yields
// stream 4 of this seed.
void Random::Restore(const State& state) {
    Random& r = Current();
    r._masterSeed = state.masterSeed;
    r._generatorsMade = state.generatorsMade;
    r._cosmeticMade = state.cosmeticMade;
    r._shared.SetState(state.shared);
    r._cosmetic.SetState(state.cosmetic);
}

RandomGenerator Random::NewGenerator() {
    Random& r = Current();
    return RandomGenerator(StreamSeed(r._masterSeed, ++r._generatorsMade));
}

RandomGenerator Random::NewCosmeticGenerator() {
    Random& r = Current();
    return RandomGenerator(StreamSeed(CosmeticMaster(r._masterSeed), ++r._cosmeticMade));
}

} // namespace Engine
