// Line breaking of labels with the real font: only between words, never inside one.
#include "Platform/FontAtlas.h"
#include "Platform/TextLayout.h"
#include "Platform/Window.h"
#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sstream>

namespace {

class PlatformTextLayout : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    void SetUp() override {
        window = std::make_unique<Platform::Window>(Platform::Window::Options{}); // the atlas is a GL texture
        font = std::make_unique<Platform::FontAtlas>(Platform::FontAtlas::FindSystemFont(false),
                                                     Platform::FontAtlas::FindSystemFont(true));
    }
    void TearDown() override {
        font.reset();
        window.reset();
    }

    // The label's lines, top to bottom, as the code points drawn on each (spaces are not drawn).
    std::vector<std::u32string> Lines(const std::string& text, float size, float width) {
        Engine::PixelRect rect{{100, 100}, {width, 400}};
        auto layout = Platform::TextLayout::Layout(*font, {{text, glm::vec4(1)}}, size, true, rect,
                                                   Engine::TextAlignment::MiddleLeft);
        std::map<float, std::u32string, std::greater<>> byBaseline;
        for (const auto& g : layout.glyphs) byBaseline[g.pen.y] += g.codepoint;
        std::vector<std::u32string> lines;
        for (auto& [y, line] : byBaseline) lines.push_back(line);
        return lines;
    }

    std::unique_ptr<Platform::Window> window;
    std::unique_ptr<Platform::FontAtlas> font;
};

std::vector<std::u32string> Words(const std::string& text) {
    std::vector<std::u32string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(std::u32string(w.begin(), w.end()));
    return words;
}

TEST_F(PlatformTextLayout, BreaksOnlyBetweenWords) {
    struct Case {
        std::string text;
        float size, width;
        size_t lines;
    };
    const Case cases[] = {
        {"Loading...", 48, 230, 1}, // one word wider than its box runs past it, dots and all
        {"Drag your headquarters and launcher onto your island", 30, 640, 2},
        {"Drag your headquarters and launcher onto your island", 30, 200, 6},
        {"HEADQUARTERS TO PLACE", 30, 120, 3}, // "HEADQUARTERS" alone is wider than the box
    };
    for (const Case& c : cases) {
        auto lines = Lines(c.text, c.size, c.width);
        EXPECT_EQ(lines.size(), c.lines) << c.text << " in " << c.width << " px";
        // Every line is a run of whole words, in order.
        auto words = Words(c.text);
        size_t next = 0;
        for (const auto& line : lines) {
            std::u32string joined;
            while (next < words.size() && joined.size() < line.size()) joined += words[next++];
            EXPECT_EQ(joined, line) << c.text << " in " << c.width << " px: a word was cut";
        }
        EXPECT_EQ(next, words.size()) << c.text;
    }
}

} // namespace
