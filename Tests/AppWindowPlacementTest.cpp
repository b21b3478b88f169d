// How the window opens: command line, remembered state, or the default for the display.
#include "App/WindowPlacement.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Persistence/PreferenceStore.h"
#include <gtest/gtest.h>

using App::WindowPlacement;

namespace {

class AppWindowPlacement : public ::testing::Test {
protected:
    AppWindowPlacement() { runtime.MakeCurrent(); }
    Engine::PreferenceStore& Prefs() { return Engine::PreferenceStore::Current(); }
    WindowPlacement Choose(const App::AppOptions& o, std::optional<WindowPlacement::Area> usable) {
        return WindowPlacement::Choose(o, Prefs(), usable);
    }
    Engine::Runtime runtime;
};

TEST_F(AppWindowPlacement, FirstLaunchIsUprightAndAsTallAsTheDisplayAllows) {
    struct Case {
        std::optional<WindowPlacement::Area> usable;
        int width, height;
    } cases[] = {
        {WindowPlacement::Area{2560, 1400}, 720, 1280}, // room for it
        {WindowPlacement::Area{1920, 1040}, 558, 992},  // a 1080p desktop with a panel
        {WindowPlacement::Area{1366, 728}, 382, 680},
        {WindowPlacement::Area{400, 1400}, 387, 689}, // a narrow display: the width decides
        {std::nullopt, 720, 1280},                    // the display cannot tell
    };
    for (const Case& c : cases) {
        WindowPlacement p = Choose({}, c.usable);
        EXPECT_EQ(glm::ivec2(p.width, p.height), glm::ivec2(c.width, c.height));
        EXPECT_FALSE(p.fullscreen);
        EXPECT_TRUE(p.remember);
    }
}

TEST_F(AppWindowPlacement, TheWindowOpensAsItWasLeft) {
    WindowPlacement::Remember(Prefs(), 1280, 720, true);
    WindowPlacement p = Choose({}, WindowPlacement::Area{2560, 1400});
    EXPECT_EQ(glm::ivec2(p.width, p.height), glm::ivec2(1280, 720));
    EXPECT_TRUE(p.fullscreen);
    // On a smaller display it keeps its shape.
    p = Choose({}, WindowPlacement::Area{960, 1000});
    EXPECT_EQ(glm::ivec2(p.width, p.height), glm::ivec2(960, 540));
    // A damaged stored size gives the default; the full-screen choice stands on its own.
    Prefs().SetInt(WindowPlacement::widthKey, -40);
    p = Choose({}, WindowPlacement::Area{2560, 1400});
    EXPECT_EQ(glm::ivec2(p.width, p.height), glm::ivec2(720, 1280));
    EXPECT_TRUE(p.fullscreen);
}

TEST_F(AppWindowPlacement, CommandLineAndScreenshotsAreForThatLaunchOnly) {
    WindowPlacement::Remember(Prefs(), 1280, 720, true);
    App::AppOptions sized;
    sized.width = 300;
    sized.height = 500;
    sized.sizeGiven = true;
    App::AppOptions shot;
    shot.screenshot = "out.png";
    App::AppOptions full;
    full.fullscreen = true;
    struct Case {
        const App::AppOptions& options;
        int width, height;
        bool fullscreen, remember;
    } cases[] = {
        {sized, 300, 500, false, false}, // exact, whatever was stored
        {shot, 720, 1280, false, false}, // pictures repeat at one size
        {full, 1280, 720, true, false},
    };
    for (const Case& c : cases) {
        WindowPlacement p = Choose(c.options, WindowPlacement::Area{1920, 1040});
        EXPECT_EQ(glm::ivec2(p.width, p.height), glm::ivec2(c.width, c.height));
        EXPECT_EQ(p.fullscreen, c.fullscreen);
        EXPECT_EQ(p.remember, c.remember);
    }
}

} // namespace
