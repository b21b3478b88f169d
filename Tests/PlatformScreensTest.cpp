// The real game drawn through the screenshot mode, as `skysalvo --screenshot` runs it, on SDL's
// offscreen driver: the start screen, then the opening placement after the start button is tapped.
#include "App/AppOptions.h"
#include "App/WindowedRunner.h"
#include "PixelTestKit.h"
#include "Platform/Screenshot.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#include <unistd.h>

namespace {

using PixelTestKit::Rgb;

namespace fs = std::filesystem;

// Colours and places authored in the match scene (720 x 1280 canvas, pixels from the bottom-left).
const glm::vec3 kStartButton{0xe0 / 255.0f, 0xa0 / 255.0f, 0x30 / 255.0f};
const glm::vec3 kBuildButton{0x3f / 255.0f, 0x6f / 255.0f, 0xb5 / 255.0f};
const glm::vec2 kInStartButton{170, 260};       // left end of "TAP TO PLAY", clear of its label
const glm::vec2 kInHeadquartersButton{200, 80}; // the build buttons, below their labels
const glm::vec2 kInLauncherButton{520, 80};

class PlatformScreens : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        _dir = fs::path(::testing::TempDir()) /
               ("skysalvo-screens-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                "-" + std::to_string(::getpid())); // other checkouts may run the same test at once
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    // Runs the game for `frames` frames with the script, seed 1 and a fresh data directory, and
    // reads back the PNG it wrote.
    Platform::Image Shot(long frames, const std::string& script, glm::ivec2 size = {720, 1280}) {
        App::AppOptions o;
        o.width = size.x;
        o.height = size.y;
        o.sizeGiven = true;
        o.frames = frames;
        o.seed = 1;
        o.dataDir = (_dir / "data").string();
        o.screenshot = (_dir / "shot.png").string();
        if (!script.empty()) {
            o.inputFile = (_dir / "tap.input").string();
            std::ofstream(o.inputFile) << script;
        }
        EXPECT_EQ(App::RunWindowed(o), 0);
        Platform::Image image;
        int channels = 0;
        unsigned char* pixels = stbi_load(o.screenshot.c_str(), &image.width, &image.height, &channels, 4);
        if (!pixels) {
            ADD_FAILURE() << "no PNG at " << o.screenshot;
            return {};
        }
        image.rgba.assign(pixels, pixels + size_t(image.width) * size_t(image.height) * 4);
        stbi_image_free(pixels);
        if (const char* keep = std::getenv("SKYSALVO_SHOTS"))
            fs::copy_file(o.screenshot, fs::path(keep) / (CurrentName() + ".png"),
                          fs::copy_options::overwrite_existing);
        return image;
    }

    static std::string CurrentName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

private:
    fs::path _dir;
};

bool Near(const Platform::Image& image, glm::vec2 p, glm::vec3 colour) {
    return glm::length(Rgb(image, p) - colour) < 0.06f;
}

// How much a few pixels either side of a vertical line differ, row after row: small where the
// picture runs on across it.
float Seam(const Platform::Image& image, float x) {
    float difference = 0;
    for (int y = 0; y < image.height; ++y)
        difference += glm::length(Rgb(image, {x - 4, float(y)}) - Rgb(image, {x + 4, float(y)}));
    return difference / float(std::max(1, image.height));
}

size_t DistinctColours(const Platform::Image& image) {
    std::set<uint32_t> colours;
    for (size_t i = 0; i < image.rgba.size(); i += 4 * 101)
        colours.insert(uint32_t(image.rgba[i]) << 16 | uint32_t(image.rgba[i + 1]) << 8 | image.rgba[i + 2]);
    return colours.size();
}

TEST_F(PlatformScreens, StartScreenShowsTheTapToPlayButtonAndNoBuildButtons) {
    Platform::Image image = Shot(30, "");
    ASSERT_EQ(image.width, 720);
    ASSERT_EQ(image.height, 1280);
    EXPECT_GT(DistinctColours(image), 100u); // sky, sea, islands and text: not blank
    EXPECT_TRUE(Near(image, kInStartButton, kStartButton)) << "start button missing";
    EXPECT_FALSE(Near(image, kInHeadquartersButton, kBuildButton));
    EXPECT_FALSE(Near(image, kInLauncherButton, kBuildButton));
}

TEST_F(PlatformScreens, TappingPlayLeadsToTheOpeningPlacementWithItsBuildButtons) {
    // The start button's centre is 260 px up; the waiting and versus screens take a few seconds.
    Platform::Image image = Shot(300, "10 down 360 240\n11 up 360 240\n");
    ASSERT_EQ(image.width, 720);
    EXPECT_GT(DistinctColours(image), 100u);
    EXPECT_FALSE(Near(image, kInStartButton, kStartButton)) << "still on the start screen";
    EXPECT_TRUE(Near(image, kInHeadquartersButton, kBuildButton)) << "no headquarters button";
    EXPECT_TRUE(Near(image, kInLauncherButton, kBuildButton)) << "no launcher button";
}

// A landscape window: the upright game area in the middle at 720/1280 of the scale, the world on
// both sides, and the tap in window pixels lands on the start button.
TEST_F(PlatformScreens, ALandscapeWindowShowsTheGameAreaInItsMiddle) {
    const float scale = 720.0f / 1280.0f;
    const glm::vec2 area{437, 0};
    auto at = [&](glm::vec2 p) { return area + p * scale; };
    Platform::Image image = Shot(300, "10 down 640 135\n11 up 640 135\n", {1280, 720});
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);
    EXPECT_FALSE(Near(image, at(kInStartButton), kStartButton)) << "still on the start screen";
    EXPECT_TRUE(Near(image, at(kInHeadquartersButton), kBuildButton)) << "no headquarters button";
    EXPECT_TRUE(Near(image, at(kInLauncherButton), kBuildButton)) << "no launcher button";
    // The world runs on across both edges of the area: sea and the fog's clouds are not cut or
    // dimmed there. So does the waiting screen's shade, a little after the tap.
    for (float edge : {area.x, area.x + 405}) EXPECT_LT(Seam(image, edge), 0.05f) << "the world is cut at x " << edge;
    Platform::Image waiting = Shot(40, "10 down 640 135\n11 up 640 135\n", {1280, 720});
    for (float edge : {area.x, area.x + 405}) EXPECT_LT(Seam(waiting, edge), 0.05f) << "the shade stops at x " << edge;
    for (float y : {100.0f, 360.0f, 650.0f}) EXPECT_GT(Rgb(image, {300, y}).b, Rgb(image, {300, y}).r) << y;
}

// Beside the area the world moves on (waves, clouds) as it does inside it: no still picture.
TEST_F(PlatformScreens, ALandscapeWindowsSidesShowTheMovingWorld) {
    const Platform::Image early = Shot(30, "", {1280, 720}), later = Shot(45, "", {1280, 720});
    ASSERT_EQ(early.width, 1280);
    ASSERT_EQ(later.width, 1280);
    size_t moved = 0, sides = 0;
    for (int y = 0; y < 720; y += 7)
        for (int x = 0; x < 1280; x += 7) {
            if (x >= 430 && x < 850) continue;
            ++sides;
            moved += glm::length(Rgb(early, {float(x), float(y)}) - Rgb(later, {float(x), float(y)})) > 0.004f;
        }
    EXPECT_GT(moved, sides / 4) << moved << " of " << sides << " side pixels changed in half a second";
}

// WCAG's relative luminance of an sRGB colour.
double Luminance(glm::vec3 c) {
    auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// A text's contrast with what lies behind its glyphs, inside its box (window pixels from the
// bottom-left). The glyphs are the pixels of the text's colour; what lies behind is sampled 4 px
// beside them, clear of their soft edges, and its worst 2 % is left out as noise.
double TextContrast(const Platform::Image& image, glm::vec2 min, glm::vec2 max, glm::vec3 colour) {
    auto inBox = [&](int x, int y) { return x >= min.x && y >= min.y && x < max.x && y < max.y; };
    auto glyph = [&](int x, int y) { return inBox(x, y) && glm::length(Rgb(image, {x, y}) - colour) < 0.1f; };
    std::vector<double> behind;
    int glyphs = 0;
    for (int y = int(min.y); y < int(max.y); ++y)
        for (int x = int(min.x); x < int(max.x); ++x) {
            if (!glyph(x, y)) continue;
            ++glyphs;
            for (glm::ivec2 d : {glm::ivec2(4, 0), glm::ivec2(-4, 0), glm::ivec2(0, 4), glm::ivec2(0, -4)}) {
                const glm::ivec2 q = glm::ivec2(x, y) + d;
                if (!inBox(q.x, q.y)) continue;
                bool clear = true;
                for (int dy = -2; dy <= 2 && clear; ++dy)
                    for (int dx = -2; dx <= 2 && clear; ++dx) clear = !glyph(q.x + dx, q.y + dy);
                if (clear) behind.push_back(Luminance(Rgb(image, q)));
            }
        }
    if (glyphs == 0 || behind.empty()) {
        ADD_FAILURE() << "no text of that colour in the box";
        return 0;
    }
    std::sort(behind.begin(), behind.end());
    const double text = Luminance(colour);
    const bool lightText = text > behind[behind.size() / 2];
    const double worst = lightText ? behind[behind.size() * 98 / 100] : behind[behind.size() * 2 / 100];
    return (std::max(text, worst) + 0.05) / (std::min(text, worst) + 0.05);
}

// Every text over the world holds 4.5:1 against what is drawn behind it, clouds included: the
// start screen, the opening placement and the first battle at 720 x 1280.
TEST_F(PlatformScreens, TextsOverTheWorldHoldTheirContrast) {
    const glm::vec3 white(1), pale(0xe8 / 255.0f, 0xf4 / 255.0f, 1), gold(1, 0xd5 / 255.0f, 0x4a / 255.0f);
    struct Case {
        const char* text;
        glm::vec2 min, max;
        glm::vec3 colour;
    };
    auto check = [&](const Platform::Image& image, std::initializer_list<Case> cases) {
        for (const Case& c : cases) EXPECT_GE(TextContrast(image, c.min, c.max, c.colour), 4.5) << c.text;
    };
    check(Shot(30, ""), {{"title", {60, 950}, {660, 1090}, white},
                         {"its line", {60, 890}, {660, 950}, pale},
                         {"level", {160, 845}, {560, 895}, gold}});
    check(Shot(300, "10 down 360 240\n11 up 360 240\n"), {{"headquarters to place", {110, 1045}, {610, 1095}, pale},
                                                          {"their count", {280, 955}, {440, 1045}, white},
                                                          {"drag hint", {50, 595}, {670, 665}, white}});
    std::ifstream script(std::string(SKYSALVO_TESTS_DIR) + "/data/first-round.input");
    const std::string firstRound((std::istreambuf_iterator<char>(script)), std::istreambuf_iterator<char>());
    check(Shot(415, firstRound), {{"fire hint", {70, 94}, {650, 186}, white}});
}

// A box of the frame is one flat colour: nothing of what lies under a panel shows through it.
float Spread(const Platform::Image& image, glm::vec2 min, glm::vec2 max) {
    const glm::vec3 first = Rgb(image, min);
    float spread = 0;
    for (int y = int(min.y); y < int(max.y); ++y)
        for (int x = int(min.x); x < int(max.x); ++x)
            spread = std::max(spread, glm::length(Rgb(image, {x, y}) - first));
    return spread;
}

// The flag chooser opened from the settings hides the settings card it covers: no ghost of
// "SETTINGS" or of its "CLOSE" button in the chooser's window.
TEST_F(PlatformScreens, TheFlagChooserHidesTheSettingsUnderIt) {
    // The settings button at the top right, then the flag button on the settings card.
    const Platform::Image image = Shot(60, "10 down 644 1204\n11 up 644 1204\n30 down 540 830\n31 up 540 830\n");
    ASSERT_EQ(image.width, 720);
    EXPECT_LT(Spread(image, {200, 1112}, {520, 1136}), 3 / 255.0f) << "the settings title shows through";
    EXPECT_LT(Spread(image, {200, 190}, {520, 270}), 3 / 255.0f) << "the settings close button shows through";
}

} // namespace
