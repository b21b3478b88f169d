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

TEST(CoreScreenFit, WindowPointsMapIntoTheArea) {
    Engine::Screen s;
    s.FitWindow(1280, 720);
    EXPECT_EQ(s.WindowToArea({437, 0}), glm::vec2(0, 0));
    EXPECT_EQ(s.WindowToArea({842, 720}), glm::vec2(405, 720));
    EXPECT_TRUE(s.InArea(s.WindowToArea({640, 360})));
    EXPECT_FALSE(s.InArea(s.WindowToArea({436, 360}))); // the backdrop on the left
    EXPECT_FALSE(s.InArea(s.WindowToArea({843, 360}))); // and on the right
}

} // namespace
