// The app's life through the real game, headless: sent to the background by its input script,
// paused from its pause panel (or Escape), and a match given up.
#include "App/AppOptions.h"
#include "App/GameSetup.h"
#include "App/InputScriptFeeder.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Persistence/PreferenceStore.h"
#include "Engine/Ui/UiEventSystem.h"
#include "Engine/Ui/UiRect.h"
#include "Game/Games/GameProcess.h"
#include "Game/Settings/SoundSetting.h"
#include "Game/Ui/Settings/VolumeSliderUi.h"
#include "Game/Weapons/RocketFlight.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Game::GameProcessStateEnum;

class AppLife : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::path(::testing::TempDir()) /
               ("skysalvo-life-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    // The real game, seed 1, on `script` (a file written from the text) and a fresh data folder.
    void Start(Engine::Runtime& runtime, const std::string& script, const std::string& name = "run") {
        runtime.MakeCurrent();
        runtime.log.Capture(true);
        App::AppOptions options;
        options.headless = true;
        options.seed = 1;
        options.dataDir = (_dir / ("data-" + name)).string();
        options.assetsDir = SKYSALVO_SOURCE_ASSETS;
        const fs::path file = _dir / (name + ".input");
        std::ofstream(file) << script;
        App::InputScriptFeeder::AddTo(runtime, file.string());
        App::SetUpGame(runtime, options);
        runtime.LoadSceneNow(0);
    }
    static std::string Script(const std::string& name) {
        std::ifstream in(std::string(SKYSALVO_TESTS_DIR) + "/data/" + name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static GameProcessStateEnum Phase() {
        auto* game = Engine::FindObjectOfType<Game::GameProcess>();
        return game ? game->GameProcessState().CurrentGameProcessState() : GameProcessStateEnum::None;
    }
    static void RunUntil(Engine::Runtime& runtime, GameProcessStateEnum phase, long cap = 3000) {
        for (long i = 0; i < cap && Phase() != phase; ++i) runtime.Frame();
        ASSERT_EQ(Phase(), phase);
    }
    // A press and a release on the middle of a button of the canvas, as a finger makes them.
    static void Tap(Engine::Runtime& runtime, const std::string& path) {
        Engine::SceneObject* o = Engine::Find("Canvas/" + path);
        ASSERT_NE(o, nullptr) << path << " is not on screen";
        const glm::vec2 at = o->GetComponent<Engine::UiRect>()->ScreenRect().Center();
        runtime.input.Queue({Engine::PointerEvent::Type::Down, at, 1});
        runtime.Frame();
        runtime.input.Queue({Engine::PointerEvent::Type::Up, at, 1});
        runtime.Frame();
    }
    static std::vector<std::string> Without(const std::vector<std::string>& log, const std::string& part) {
        std::vector<std::string> out;
        for (auto& l : log)
            if (l.find(part) == std::string::npos) out.push_back(l);
        return out;
    }
    static std::vector<glm::vec3> Rockets() {
        std::vector<glm::vec3> out;
        for (auto* r : Engine::FindObjectsOfType<Game::RocketFlight>()) out.push_back(r->GetTransform().Position());
        return out;
    }
    fs::path Data(const std::string& name = "run") const { return _dir / ("data-" + name); }

private:
    fs::path _dir;
};

// Four seconds away while the player's rocket is in the air: nothing moves, no time passes, and
// the match then plays on to the very same log as a run that never left.
TEST_F(AppLife, BackgroundFreezesTheMatchAndItGoesOnAsIfItNeverLeft) {
    constexpr long frames = 900, away = 500;
    std::vector<std::string> plain, paused;
    {
        Engine::Runtime runtime;
        Start(runtime, Script("first-round.input"), "plain");
        while (runtime.time.frameCount < frames) runtime.Frame();
        plain = runtime.log.Captured();
    }
    Engine::Runtime runtime;
    Start(runtime, Script("first-round.input") + std::to_string(away) + " background 4\n", "paused");
    long backgroundFrames = 0;
    while (runtime.time.frameCount < frames) {
        const double time = runtime.time.time, real = runtime.time.realtimeSinceStartup;
        const auto rockets = Rockets();
        const bool wasAway = runtime.InBackground();
        runtime.Frame();
        if (!wasAway) continue;
        ++backgroundFrames;
        ASSERT_FALSE(rockets.empty()) << "the test means to leave with a rocket in flight";
        EXPECT_EQ(runtime.time.time, time);
        EXPECT_EQ(runtime.time.realtimeSinceStartup, real);
        EXPECT_EQ(Rockets(), rockets);
    }
    EXPECT_EQ(backgroundFrames, 120); // 4 s at 1/30 s
    const auto log = runtime.log.Captured();
    EXPECT_EQ(std::count(log.begin(), log.end(), "App: paused (in the background)"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "App: resumed"), 1);
    EXPECT_EQ(Without(log, "App: "), plain);
}

// The pause panel freezes the game under it; Escape (the Back key) opens and closes it, and the
// pause button shows only during a match.
TEST_F(AppLife, PausePanelFreezesTheGameAndBackOpensAndClosesIt) {
    Engine::Runtime runtime;
    Start(runtime, Script("first-round.input"));
    runtime.Frame();
    EXPECT_EQ(Engine::Find("Canvas/Pause/Pause Button"), nullptr) << "no pause on the start screen";
    RunUntil(runtime, GameProcessStateEnum::Battle);
    while (Rockets().empty() && runtime.time.frameCount < 2000) runtime.Frame();
    ASSERT_FALSE(Rockets().empty());

    Tap(runtime, "Pause/Pause Button");
    ASSERT_NE(Engine::Find("Canvas/Pause/Panel"), nullptr);
    EXPECT_TRUE(runtime.Frozen());
    const double time = runtime.time.time;
    const auto rockets = Rockets();
    for (int i = 0; i < 90; ++i) runtime.Frame();
    EXPECT_EQ(runtime.time.time, time);
    EXPECT_EQ(Rockets(), rockets);

    runtime.input.QueueKey(Engine::Input::Key::Back);
    runtime.Frame();
    EXPECT_EQ(Engine::Find("Canvas/Pause/Panel"), nullptr);
    EXPECT_FALSE(runtime.Frozen());
    runtime.Frame();
    EXPECT_GT(runtime.time.time, time);
    EXPECT_NE(Rockets(), rockets);

    runtime.input.QueueKey(Engine::Input::Key::Back);
    runtime.Frame();
    EXPECT_TRUE(runtime.Frozen());
    Tap(runtime, "Pause/Panel/Card/Resume Button");
    EXPECT_FALSE(runtime.Frozen());
    EXPECT_EQ(Phase(), GameProcessStateEnum::Battle);
}

// The pause panel's sliders are the settings' own: dragged over the frozen match (a finger's
// moves, frame by frame), they move the one stored volume, and the game stays frozen.
TEST_F(AppLife, PausePanelSlidersSetTheStoredVolumesWhileFrozen) {
    Engine::Runtime runtime;
    Start(runtime, Script("first-round.input"));
    RunUntil(runtime, GameProcessStateEnum::Battle);
    Tap(runtime, "Pause/Pause Button");
    Engine::SceneObject* slider = Engine::Find("Canvas/Pause/Panel/Card/Ambience Slider");
    ASSERT_NE(slider, nullptr);
    const Engine::PixelRect track = slider->GetComponent<Game::VolumeSliderUi>()->track->ScreenRect();
    auto at = [&](float t) { return glm::vec2{track.min.x + t * track.size.x, track.Center().y}; };
    runtime.input.Queue({Engine::PointerEvent::Type::Down, at(0.9f), 1});
    runtime.Frame();
    for (float t : {0.7f, 0.5f, 0.3f}) {
        runtime.input.Queue({Engine::PointerEvent::Type::Move, at(t), 1});
        runtime.Frame();
    }
    auto* setting = Engine::FindObjectOfType<Game::SoundSetting>();
    EXPECT_NEAR(setting->Volume(Engine::SoundBus::Ambience), 0.3f, 0.011f);                   // heard while dragging
    EXPECT_FALSE(Engine::PreferenceStore::Current().HasKey(Game::SoundSetting::ambienceKey)); // kept on release
    runtime.input.Queue({Engine::PointerEvent::Type::Up, at(0.3f), 1});
    runtime.Frame();
    EXPECT_TRUE(runtime.Frozen());
    EXPECT_NEAR(Engine::PreferenceStore::Current().GetInt(Game::SoundSetting::ambienceKey, -1), 30, 1);
    EXPECT_EQ(setting->Volume(Engine::SoundBus::Effects), 1.0f);
}

// GIVE UP asks first; KEEP PLAYING goes back to the panel, GIVE UP loses the match as any loss
// does: the lose panel, the analytics finish report and a level that does not advance.
TEST_F(AppLife, GivingUpLosesTheMatchAfterAConfirmation) {
    Engine::Runtime runtime;
    Start(runtime, Script("first-round.input"));
    RunUntil(runtime, GameProcessStateEnum::Battle);
    Tap(runtime, "Pause/Pause Button");
    Tap(runtime, "Pause/Panel/Card/Give Up Button");
    ASSERT_NE(Engine::Find("Canvas/Pause/Panel/Confirmation"), nullptr);
    Tap(runtime, "Pause/Panel/Confirmation/Card/Cancel Button");
    EXPECT_EQ(Engine::Find("Canvas/Pause/Panel/Confirmation"), nullptr);
    EXPECT_EQ(Phase(), GameProcessStateEnum::Battle);
    Tap(runtime, "Pause/Panel/Card/Give Up Button");
    Tap(runtime, "Pause/Panel/Confirmation/Card/Confirm Button");
    EXPECT_EQ(Phase(), GameProcessStateEnum::Lose);
    EXPECT_FALSE(runtime.Frozen());
    EXPECT_EQ(Engine::Find("Canvas/Pause/Pause Button"), nullptr);
    for (int i = 0; i < 60; ++i) runtime.Frame();
    EXPECT_NE(Engine::Find("Canvas/Lose Panel/Root/Restart"), nullptr);

    std::ifstream in(Data() / "analytics.jsonl");
    std::string line, last;
    while (std::getline(in, line))
        if (line.find("level_finish") != std::string::npos) last = line;
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(nlohmann::json::parse(last)["parameters"]["result"], "lose");
    std::ifstream prefs(Data() / "preferences.json");
    const auto stored = prefs ? nlohmann::json::parse(prefs, nullptr, false) : nlohmann::json::object();
    EXPECT_EQ(stored.value("level_index", 0), 0) << "a loss keeps the level";
}

} // namespace
