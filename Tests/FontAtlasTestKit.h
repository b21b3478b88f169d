#pragma once
// A real font atlas for tests of text layout and shaping: the atlas is a GL texture, so it needs
// a window, drawn offscreen.
#include "OffscreenVideoTestKit.h"
#include "Platform/FontAtlas.h"
#include "Platform/Window.h"
#include <gtest/gtest.h>
#include <memory>

namespace FontAtlasTestKit {

class FontAtlasTest : public OffscreenVideoTestKit::OffscreenVideoTest {
protected:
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
