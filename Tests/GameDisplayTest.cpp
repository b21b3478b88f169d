// Frame rate, camera fit and the debug panel.
#include "Engine/Assets/AssetLibrary.h"
#include "Engine/Device/Device.h"
#include "Engine/Persistence/PreferenceStore.h"
#include "Engine/Render/Camera.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Text.h"
#include "Game/Debug/DebugPanelUi.h"
#include "Game/Debug/FpsUi.h"
#include "Game/Debug/IslandsUi.h"
#include "Game/Display/CameraScaler.h"
#include "Game/Display/FpsLocker.h"
#include "Game/Levels/LevelRepository.h"
#include "GameTestKit.h"

using namespace Game;

namespace {

class GameDisplay : public GameTest::RuntimeFixture {};

TEST_F(GameDisplay, FpsLockerTurnsVsyncOffAndRestoresItsTargetEachFrame) {
    runtime.time.vSyncCount = 1;
    auto* locker = Add<FpsLocker>(Object("Game"), [](FpsLocker& l) { l.target = 45; });
    EXPECT_EQ(runtime.time.vSyncCount, 0);
    EXPECT_EQ(runtime.time.targetFrameRate, 45);
    Frames(1);
    runtime.time.targetFrameRate = 120; // someone else's change
    Frames(1);
    EXPECT_EQ(runtime.time.targetFrameRate, 45);
    locker->target = 50;
    Frames(1);
    EXPECT_EQ(runtime.time.targetFrameRate, 50);
    EXPECT_EQ(FpsLocker().target, 30);
}

// The wall clock of a windowed run sleeps to the locked rate; only a lower bound is checked, as
// a busy machine can only make frames longer.
TEST_F(GameDisplay, TheLockedRatePacesTheWallClock) {
    runtime.SetClock(std::make_unique<Engine::WallClock>(runtime.time));
    Add<FpsLocker>(Object("Game"), [](FpsLocker& l) { l.target = 25; });
    Frames(1);
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        EXPECT_GE(runtime.time.unscaledDeltaTime, 0.0399f);
    }
}

// Nothing was drawn before the first frame, so it is not held back to the rate: a window shows
// its first picture as soon as it can. The bounds are far apart for a busy machine.
TEST_F(GameDisplay, TheWallClocksFirstFrameDoesNotWaitForTheRate) {
    runtime.time.targetFrameRate = 2;
    Engine::WallClock clock(runtime.time);
    EXPECT_LT(clock.NextFrameDuration(), 0.3);
    EXPECT_GE(clock.NextFrameDuration(), 0.499);
}

TEST_F(GameDisplay, FpsFigureStartsTenTimesTooHighAndConverges) {
    runtime.SetClock(std::make_unique<Engine::FixedClock>(1.0 / 50));
    Engine::SceneObject* label = Object("Fps");
    auto* text = label->AddComponent<Engine::Text>();
    text->SetText("FPS: ");
    label->AddComponent<FpsUi>();
    Frames(1);
    EXPECT_EQ(text->GetText(), "FPS: 500 ");
    Frames(200);
    EXPECT_EQ(text->GetText(), "FPS: 50 ");
}

TEST_F(GameDisplay, AFrameOfNoDurationShowsNoInfiniteFigure) {
    runtime.SetClock(std::make_unique<Engine::FixedClock>(0));
    Engine::SceneObject* label = Object("Fps");
    auto* text = label->AddComponent<Engine::Text>();
    text->SetText("FPS: ");
    label->AddComponent<FpsUi>();
    Frames(2);
    EXPECT_EQ(text->GetText(), "FPS: ");
    EXPECT_EQ(FpsUi::Figure(2.0f), "FPS: 1 "); // half a frame a second: halves round up
}

// Windows of every shape: the camera fits the game area laid into them, so a landscape window
// keeps the upright view of a 9:16 phone.
TEST_F(GameDisplay, CameraScalerKeepsTheWorldWidthForTheGameArea) {
    struct Case {
        int windowWidth, windowHeight;
        float size;
    } cases[] = {
        {720, 1440, 5.0625f}, // twice as tall as wide
        {1280, 720, 4.5f},    // landscape: the 405x720 game area
        {720, 720, 4.5f},     // square
        {1080, 2400, 5.625f}, // a tall phone
    };
    auto* camera = Object("Main Camera")->AddComponent<Engine::Camera>();
    runtime.screen.FitWindow(720, 1280);
    Object("Fit")->AddComponent<CameraScaler>();
    Frames(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4.5f);
    for (const Case& c : cases) {
        runtime.screen.FitWindow(c.windowWidth, c.windowHeight); // the window resized
        Frames(1);
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.size) << c.windowWidth << "x" << c.windowHeight;
    }
}

TEST_F(GameDisplay, IslandNamesLoseTheirTemplateWords) {
    struct Case {
        const char* name;
        const char* shown;
    } cases[] = {
        {"Base Island 3 Variant", "3"},
        {"Base Island Base Island 2 Variant Variant", "2"},
        {"Island Enemy 1", "Island Enemy 1"},
        {"Base Island  Variant", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(IslandsUi::CleanName(c.name), c.shown) << c.name;
}

TEST_F(GameDisplay, IslandsUiLabelsTheLevelInPlay) {
    templates.push_back(std::make_unique<Engine::SceneObject>("Base Island 3 Variant"));
    templates.push_back(std::make_unique<Engine::SceneObject>("Base Island 7 Variant"));
    Engine::PreferenceStore::Current().SetInt(LevelRepository::key, 4);
    Add<LevelRepository>(Object("Levels"), [&](LevelRepository& l) {
        l.levelPairs = {{templates[0].get(), templates[1].get()}};
    });
    auto* labels = Add<IslandsUi>(Object("Debug"), [&](IslandsUi& u) {
        u.enemyText = Object("E")->AddComponent<Engine::Text>();
        u.playerText = Object("P")->AddComponent<Engine::Text>();
        u.levelText = Object("L")->AddComponent<Engine::Text>();
    });
    Frames(1);
    EXPECT_EQ(labels->enemyText->GetText(), "E: 7");
    EXPECT_EQ(labels->playerText->GetText(), "P: 3");
    EXPECT_EQ(labels->levelText->GetText(), "L: 4");
}

// The shipped match scene, loaded without and with --debug.
TEST_F(GameDisplay, DebugPanelOfTheMatchSceneIsRemovedWithoutDebug) {
#ifdef SKYSALVO_DEBUG_BUILD
    GTEST_SKIP() << "a debug build always keeps the panel";
#endif
    auto& assets = runtime.Global<Engine::AssetLibrary>();
    assets.SetRoot(SKYSALVO_SOURCE_ASSETS);
    runtime.SetSceneList(assets.SceneList());
    Engine::PreferenceStore::Current().DeleteKey(LevelRepository::key);
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "--debug" : "no --debug");
        Engine::Device::Current().SetDebugFlag(debug);
        runtime.LoadSceneNow(0);
        auto* panel = Engine::FindObjectOfType<DebugPanelUi>();
        Engine::Ref<Engine::SceneObject> kept = panel ? &panel->GetSceneObject() : nullptr;
        EXPECT_EQ(bool(kept), debug); // not even drawn in the first frame without --debug
        Frames(2);
        EXPECT_EQ(bool(kept), debug);
        EXPECT_EQ(Engine::FindObjectOfType<FpsUi>() != nullptr, debug);
        if (!debug) continue;
        auto* labels = Engine::FindObjectOfType<IslandsUi>();
        ASSERT_NE(labels, nullptr);
        EXPECT_EQ(labels->levelText->GetText(), "L: 0");
        EXPECT_EQ(labels->playerText->GetText(), "P: Island Player 1");
        EXPECT_EQ(labels->enemyText->GetText(), "E: Island Enemy 1");
        EXPECT_EQ(Engine::FindObjectOfType<FpsUi>()->GetComponent<Engine::Text>()->GetText(), "FPS: 158 ");
    }
}

} // namespace
