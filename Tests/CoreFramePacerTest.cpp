// The browser's loop at the game's frame rate, whatever the display's rate.
#include "Engine/Core/FramePacer.h"
#include <gtest/gtest.h>

namespace {

// Frames let through in `seconds` of callbacks at `hz`, each off its beat by up to `jitter` seconds.
int FramesDrawn(double hz, int rate, double seconds, double jitter = 0) {
    Engine::FramePacer pacer;
    int drawn = 0;
    const int calls = int(seconds * hz);
    for (int i = 0; i < calls; i++) {
        const double wobble = jitter * ((i * 7919) % 13 - 6) / 6.0;
        drawn += pacer.Due(i / hz + wobble, rate);
    }
    return drawn;
}

TEST(CoreFramePacer, HoldsFasterDisplaysToTheRateAndLeavesSlowerOnesAlone) {
    struct Case {
        double hz;
        int rate;
        int atLeast, atMost; // frames in 10 s
    } cases[] = {
        {120, 60, 599, 601},  {144, 60, 590, 601}, {90, 60, 590, 601},
        {240, 60, 599, 601},  {60, 60, 599, 600}, // every callback of a display at the rate
        {60, 30, 299, 301},                       // a lower target halves it
        {50, 60, 499, 500},                       // a slower display: every callback, none invented
        {120, 0, 1200, 1200},                     // no target: every callback
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hz) + " Hz at " + std::to_string(c.rate));
        const int drawn = FramesDrawn(c.hz, c.rate, 10);
        EXPECT_GE(drawn, c.atLeast);
        EXPECT_LE(drawn, c.atMost);
    }
}

TEST(CoreFramePacer, AJitteryDisplayAtTheRateKeepsEveryFrame) {
    EXPECT_GE(FramesDrawn(60, 60, 10, 0.002), 598);
    EXPECT_LE(FramesDrawn(120, 60, 10, 0.001), 601);
}

TEST(CoreFramePacer, AfterAStallItStartsAgainInsteadOfCatchingUp) {
    Engine::FramePacer pacer;
    ASSERT_TRUE(pacer.Due(0, 60));
    ASSERT_TRUE(pacer.Due(5, 60)); // the page was hidden for five seconds
    int drawn = 0;
    for (int i = 1; i <= 24; i++) drawn += pacer.Due(5 + i / 120.0, 60); // 0.2 s at 120 Hz
    EXPECT_EQ(drawn, 12);
}

} // namespace
