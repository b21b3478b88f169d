// Where the upright game area sits in windows of every shape.
#include "Engine/Core/Screen.h"
#include <gtest/gtest.h>

namespace {

TEST(CoreScreenFit, TheGameAreaIsTheWidestUprightStripOfTheWindowCentred) {
    struct Case {
        int windowWidth, windowHeight;
        int areaX, width;
    } cases[] = {
        {720, 1280, 0, 720},      // a 9:16 window is its own game area
        {720, 1440, 0, 720},      // narrower than 9:16: all of it
        {1280, 720, 437, 405},    // landscape: 405 wide, centred
        {800, 800, 175, 450},     // square
        {3840, 2160, 1312, 1215}, // full screen on a 4K monitor
        {721, 1280, 0, 720},      // a pixel too wide: the odd column goes to the right
        {1, 1, 0, 1},
    };
    for (const Case& c : cases) {
        Engine::Screen s;
        s.FitWindow(c.windowWidth, c.windowHeight);
        SCOPED_TRACE(std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight));
        EXPECT_EQ(s.width, c.width);
        EXPECT_EQ(s.height, c.windowHeight);
        EXPECT_EQ(s.areaX, c.areaX);
        EXPECT_EQ(s.areaY, 0);
        EXPECT_EQ(s.Pillarboxed(), c.width < c.windowWidth);
    }
    Engine::Screen s;
    s.FitWindow(0, -3); // what a minimised window may report
    EXPECT_EQ(glm::ivec2(s.width, s.height), glm::ivec2(1, 1));
}

TEST(CoreScreenFit, TheGameAreaKeepsInsideTheSafeAreaInsets) {
    struct Case {
        const char* what;
        int windowWidth, windowHeight;
        Engine::Screen::Insets insets;
        int areaX, areaY, width, height;
    } cases[] = {
        {"a notch and a home bar on a tall phone", 1080, 2400, {0, 96, 0, 48}, 0, 48, 1080, 2256},
        {"bars on a 9:16 phone: the area narrows to stay upright", 720, 1280, {0, 80, 0, 40}, 33, 40, 653, 1160},
        {"a notch on the left of a phone on its side: both sides keep clear of it",
         2400,
         1080,
         {96, 0, 0, 63},
         914,
         63,
         572,
         1017},
        {"insets larger than the window are ignored", 720, 1280, {0, 700, 0, 700}, 0, 0, 720, 1280},
        {"negative insets count as none", 720, 1280, {-5, -5, -5, -5}, 0, 0, 720, 1280},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Screen s;
        s.insets = c.insets;
        s.FitWindow(c.windowWidth, c.windowHeight);
        EXPECT_EQ(glm::ivec4(s.areaX, s.areaY, s.width, s.height), glm::ivec4(c.areaX, c.areaY, c.width, c.height));
    }
}

TEST(CoreScreenFit, WindowPointsMapIntoTheArea) {
    Engine::Screen s;
    s.FitWindow(1280, 720);
    EXPECT_EQ(s.WindowToArea({437, 0}), glm::vec2(0, 0));
    EXPECT_EQ(s.WindowToArea({842, 720}), glm::vec2(405, 720));
    EXPECT_TRUE(s.InArea(s.WindowToArea({640, 360})));
    EXPECT_FALSE(s.InArea(s.WindowToArea({436, 360}))); // the backdrop on the left
    EXPECT_FALSE(s.InArea(s.WindowToArea({843, 360}))); // and on the right

    s.insets = {0, 80, 0, 40}; // a phone's status bar above, its home bar below
    s.FitWindow(720, 1280);
    EXPECT_EQ(s.WindowToArea({33, 40}), glm::vec2(0, 0));
    EXPECT_FALSE(s.InArea(s.WindowToArea({360, 20})));   // under the home bar
    EXPECT_FALSE(s.InArea(s.WindowToArea({360, 1250}))); // under the status bar
}

} // namespace
