#pragma once
// A real font atlas for tests of text layout and shaping: the atlas is a GL texture, so it needs
// a window, drawn offscreen.
#include "Platform/FontAtlas.h"
#include "Platform/Window.h"
#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace FontAtlasTestKit {

class FontAtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    void SetUp() override {
        window = std::make_unique<Platform::Window>(Platform::Window::Options{});
        font = std::make_unique<Platform::FontAtlas>();
    }
    void TearDown() override {
        font.reset();
        window.reset();
    }
    std::unique_ptr<Platform::Window> window;
    std::unique_ptr<Platform::FontAtlas> font;
};

} // namespace FontAtlasTestKit
