// The window's icon: the game's own picture, embedded in the program.
#include "Platform/Window.h"
#include <SDL.h>
#include <SkysalvoWindowIcon.h>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

TEST(PlatformWindowIcon, TheEmbeddedIconDecodesAndAnythingElseIsRefused) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        Platform::Window window(Platform::Window::Options{.samples = 0});
        EXPECT_TRUE(window.SetIcon(kWindowIcon, sizeof kWindowIcon));
        const unsigned char notPng[] = "not a picture";
        EXPECT_FALSE(window.SetIcon(notPng, sizeof notPng));
        EXPECT_FALSE(window.SetIcon(kWindowIcon, 40)); // cut short before its pixels
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
