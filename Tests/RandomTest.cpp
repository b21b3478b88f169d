/*
 * Checks the shared random source and the generators handed out from it: one seed gives the same
 * numbers in two runtimes, a generator's sequence does not depend on draws from the shared source,
 * and range bounds hold. Tests that use the static functions make a Runtime current first, and all
 * but the last seed it before drawing. The float test works on a free-standing generator and needs
 * no runtime.
 */
#include "Engine/Random/Random.h"
#include "Engine/Core/Runtime.h"
#include <climits>
#include <gtest/gtest.h>
#include <map>

using Engine::Random;
using Engine::RandomGenerator;

namespace {

std::vector<int> Draws(int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::Range(0, 1000));
    return out;
}

TEST(Random, SameSeedSameNumbersInEveryRuntime) {
    Engine::Runtime a, b;
    a.MakeCurrent();
    Random::Seed(42);
    const auto first = Draws(50);
    const float f = Random::Range(0.5f, 2.0f);
    auto gen = Random::NewGenerator();
    const int g1 = gen.Range(0, 101);

    // The draws must come in the same order as in runtime a, integers, then the float, then the
    // first generator, or different points of the sequence would be compared.
    b.MakeCurrent();
    Random::Seed(42);
    EXPECT_EQ(Draws(50), first);
    EXPECT_EQ(Random::Range(0.5f, 2.0f), f);
    // The n-th generator gets the same numbers however much the shared source was used.
    EXPECT_EQ(Random::NewGenerator().Range(0, 101), g1);

    Random::Seed(43);
    EXPECT_NE(Draws(50), first);
    Random::Seed(42);
    EXPECT_EQ(Random::MasterSeed(), 42u);
    EXPECT_EQ(Draws(50), first);
}

TEST(Random, GeneratorsAreIndependentOfTheSharedSource) {
    Engine::Runtime rt;
    rt.MakeCurrent();
    Random::Seed(7);
    auto g1 = Random::NewGenerator();
    auto g2 = Random::NewGenerator();
    const auto shared = Draws(20);
    std::vector<int> a, b;
    for (int i = 0; i < 20; ++i) a.push_back(g1.Range(0, 1000)), b.push_back(g2.Range(0, 1000));
    EXPECT_NE(a, b);
    EXPECT_NE(a, shared);

    Random::Seed(7);
    auto again = Random::NewGenerator();
    Draws(5); // drawing from the shared source in between changes nothing for the generator
    std::vector<int> c;
    for (int i = 0; i < 20; ++i) c.push_back(again.Range(0, 1000));
    EXPECT_EQ(c, a);
}

TEST(Random, IntegerRangeExcludesTheUpperBoundAndIsEven) {
    Engine::Runtime rt;
    rt.MakeCurrent();
    Random::Seed(1);
    std::map<int, int> counts;
    for (int i = 0; i < 30000; ++i) ++counts[Random::Range(0, 3)];
    ASSERT_EQ(counts.size(), 3u);
    for (auto [value, n] : counts) {
        EXPECT_GE(value, 0);
        EXPECT_LT(value, 3);
        // 30000 draws over three values average 10000 each, with a standard deviation of about 82,
        // so 500 leaves roughly six deviations.
        EXPECT_NEAR(n, 10000, 500) << value;
    }
    for (int i = 0; i < 20000; ++i) {
        const int v = Random::Range(10000, 99999);
        ASSERT_GE(v, 10000);
        ASSERT_LT(v, 99999);
        // The width of this range does not fit in an int, so overflow in working it out would show
        // up here.
        const int w = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(w, INT_MAX);
        const int n = Random::Range(-3, -1);
        ASSERT_TRUE(n == -3 || n == -2) << n;
    }
    // An empty or reversed integer range returns its first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 3), 5);
}

TEST(Random, FloatRangeIncludesBothBounds) {
    RandomGenerator gen(99);
    float lo = 10, hi = -10;
    for (int i = 0; i < 100000; ++i) {
        const float v = gen.Range(-2.57f, 2.57f);
        ASSERT_GE(v, -2.57f);
        ASSERT_LE(v, 2.57f);
        lo = std::min(lo, v), hi = std::max(hi, v);
        const float s = gen.Range(0.5f, 2.0f);
        ASSERT_GE(s, 0.5f);
        ASSERT_LE(s, 2.0f);
        const float r = gen.Range(2.0f, 0.5f); // reversed bounds stay between them
        ASSERT_GE(r, 0.5f);
        ASSERT_LE(r, 2.0f);
    }
    // The outer 0.07 of a 5.14 wide range should catch about 1360 of the 100000 draws, so finding
    // none means the range falls short.
    EXPECT_LT(lo, -2.5f);
    EXPECT_GT(hi, 2.5f);
    EXPECT_EQ(gen.Range(3.25f, 3.25f), 3.25f);
}

TEST(Random, WithoutASeedRunsDiffer) {
    Engine::Runtime a, b;
    a.MakeCurrent();
    const auto fromA = Draws(10);
    b.MakeCurrent();
    EXPECT_NE(Draws(10), fromA);
}

} // namespace
