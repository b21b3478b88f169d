#pragma once
// Tests that open real windows: SDL's video system on its offscreen driver, once per suite.
#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>

namespace OffscreenVideoTestKit {

class OffscreenVideoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

} // namespace OffscreenVideoTestKit
