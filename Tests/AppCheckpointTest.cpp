// The checkpoint of a match in play, through the real game: written at every change to Battle and
// Build, offered at the next start, continued to the very same match, and set aside when it
// cannot be used.
#include "App/AppOptions.h"
#include "App/GameSetup.h"
#include "App/InputScriptFeeder.h"
#include "App/MatchJournal.h"
#include "App/MatchTools.h"
#include "Engine/Core/InputScript.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Persistence/PreferenceStore.h"
#include "Engine/Ui/UiRect.h"
#include "Game/Games/GameProcess.h"
#include "Game/Games/MatchResume.h"
#include "Game/Settings/SoundSetting.h"
#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Game::GameProcessStateEnum;

// What the rules say of a match: phases, shots, landings, interceptions, fog, round and match lines.
std::vector<std::string> RulesLines(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const auto& l : log)
        for (const char* kind : {"<color>GameProcess:", "Rocket:", "EnemyShooter:", "Abm:", "Fog:", "Round ", "Match "})
            if (l.rfind(kind, 0) == 0) out.push_back(l);
    return out;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class AppCheckpoint : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::path(::testing::TempDir()) /
               ("skysalvo-checkpoint-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    // The headless game as `skysalvo --headless --seed S --data-dir DATA --input SCRIPT` runs it.
    // The next launch has a seed of its own: seed 2 stands for it.
    void Start(Engine::Runtime& runtime, const std::string& script, const fs::path& data, uint64_t seed = 1) {
        runtime.MakeCurrent();
        runtime.log.Capture(true);
        App::AppOptions options;
        options.headless = true;
        options.seed = seed;
        options.dataDir = data.string();
        options.assetsDir = SKYSALVO_SOURCE_ASSETS;
        const fs::path file = _dir / ("script-" + std::to_string(++_scripts) + ".input");
        std::ofstream(file) << script;
        App::InputScriptFeeder::AddTo(runtime, file.string());
        App::SetUpGame(runtime, options);
        App::AddMatchTools(runtime, options);
        runtime.LoadSceneNow(0);
    }
    static GameProcessStateEnum Phase() {
        auto* game = Engine::FindObjectOfType<Game::GameProcess>();
        return game ? game->GameProcessState().CurrentGameProcessState() : GameProcessStateEnum::None;
    }
    static bool Over() { return Phase() == GameProcessStateEnum::Win || Phase() == GameProcessStateEnum::Lose; }
    static std::string Script(const std::string& name) {
        return ReadFile(std::string(SKYSALVO_TESTS_DIR) + "/data/" + name);
    }
    // The tap on CONTINUE, where the start screen shows it (window pixels, from the bottom-left).
    static std::string ContinueTap() { return "30 down 360 410\n31 up 360 410\n"; }

    fs::path _dir;
    int _scripts = 0;
};

// A passive player's lost match, interrupted at the start of the second build phase: the next
// start offers it, CONTINUE plays it again unseen, and the rest of the player's input then plays
// the very same rules' log as the match that was never interrupted.
TEST_F(AppCheckpoint, AContinuedMatchPlaysOnExactlyAsTheUninterruptedOne) {
    const fs::path firstData = _dir / "first", secondData = _dir / "second";
    std::string checkpoint;
    double checkpointTime = 0;
    int64_t checkpointFrame = 0;
    std::vector<std::string> whole;
    {
        Engine::Runtime runtime;
        Start(runtime, Script("passive-loss.input"), firstData);
        for (long i = 0; i < 36000 && !Over(); ++i) {
            const size_t before = runtime.log.Captured().size();
            runtime.Frame();
            const auto& log = runtime.log.Captured();
            for (size_t l = before; l < log.size() && checkpoint.empty(); ++l)
                if (log[l].rfind("Checkpoint: saved at Build of round 2", 0) == 0) {
                    checkpoint = ReadFile(firstData / App::MatchJournal::fileName);
                    checkpointTime = runtime.time.time;
                    checkpointFrame = runtime.time.frameCount;
                }
        }
        ASSERT_EQ(Phase(), GameProcessStateEnum::Lose);
        ASSERT_FALSE(checkpoint.empty());
        EXPECT_FALSE(fs::exists(firstData / App::MatchJournal::fileName)) << "a match that ends removes it";
        whole = RulesLines(runtime.log.Captured());
    }

    // What a kill right after that checkpoint leaves, and the player's input from there on.
    fs::create_directories(secondData);
    std::ofstream(secondData / App::MatchJournal::fileName, std::ios::binary) << checkpoint;
    std::string rest = ContinueTap();
    const auto original = Engine::InputScript::Parse(Script("passive-loss.input"), "passive-loss.input");
    for (const auto& line : original.Lines()) {
        if (!line.byTime || line.time <= checkpointTime + 1e-6) continue;
        const char* action = line.event.type == Engine::PointerEvent::Type::Down ? "down"
                             : line.event.type == Engine::PointerEvent::Type::Up ? "up"
                                                                                 : "move";
        rest += fmt::format("{}s {} {} {}\n", line.time, action, line.event.position.x, line.event.position.y);
    }
    Engine::Runtime runtime;
    Start(runtime, rest, secondData, 2);
    runtime.Frame();
    ASSERT_TRUE(Game::MatchResume::Current().Available());
    ASSERT_NE(Engine::Find("Canvas/Tap To Play Panel/Continue Button"), nullptr);
    for (long i = 0; i < 36000 && !Over(); ++i) runtime.Frame();
    ASSERT_EQ(Phase(), GameProcessStateEnum::Lose);
    const auto& log = runtime.log.Captured();
    auto from = std::find_if(log.begin(), log.end(),
                             [](const std::string& l) { return l.rfind("Checkpoint: continuing", 0) == 0; });
    ASSERT_NE(from, log.end());
    EXPECT_NE(std::find(log.begin(), log.end(),
                        fmt::format("Checkpoint: continued at Build of round 2 (frame {})", checkpointFrame)),
              log.end());
    EXPECT_EQ(RulesLines({from, log.end()}), whole);
}

// A checkpoint that cannot be used is moved aside with one line, and the start is the usual one.
TEST_F(AppCheckpoint, DamagedForeignOrObsoleteCheckpointsAreSetAside) {
    // A real one to spoil, from a match left in its first battle.
    const fs::path data = _dir / "data";
    {
        Engine::Runtime runtime;
        Start(runtime, Script("first-round.input"), data);
        for (int i = 0; i < 600; ++i) runtime.Frame();
    }
    const std::string good = ReadFile(data / App::MatchJournal::fileName);
    ASSERT_FALSE(good.empty());
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? s : s.replace(at, from.size(), to);
    };
    struct Case {
        const char* name;
        std::string text;
        const char* why;
    } cases[] = {
        {"cut short", good.substr(0, good.size() / 2), "not a JSON object"},
        {"empty", "", "not a JSON object"},
        {"other assets", replaced("\"assets\":\"", "\"assets\":\"0"), "other assets"},
        {"another version", replaced("\"version\":1", "\"version\":0"), "version 0"},
        {"another level", replaced("\"level\":0", "\"level\":7"), "level index 7"},
        {"frames that do not add up", replaced("\"frames\":", "\"frames\":1"), "do not add up"},
    };
    for (const auto& c : cases) {
        fs::remove_all(data);
        fs::create_directories(data);
        std::ofstream(data / App::MatchJournal::fileName, std::ios::binary) << c.text;
        Engine::Runtime runtime;
        Start(runtime, ContinueTap(), data);
        for (int i = 0; i < 60; ++i) runtime.Frame();
        EXPECT_FALSE(Game::MatchResume::Current().Available()) << c.name;
        EXPECT_EQ(Phase(), GameProcessStateEnum::TapToPlay) << c.name << ": the tap found no CONTINUE";
        EXPECT_FALSE(fs::exists(data / App::MatchJournal::fileName)) << c.name;
        EXPECT_EQ(ReadFile(data / "checkpoint.json.damaged"), c.text) << c.name;
        int lines = 0;
        for (const auto& l : runtime.log.Captured())
            if (l.find("Checkpoint:") != std::string::npos) {
                ++lines;
                EXPECT_NE(l.find(c.why), std::string::npos) << c.name << ": " << l;
            }
        EXPECT_EQ(lines, 1) << c.name;
    }
}

// TAP TO PLAY instead of CONTINUE starts a new match and forgets the old one.
TEST_F(AppCheckpoint, ANewMatchInsteadDiscardsIt) {
    const fs::path data = _dir / "data";
    {
        Engine::Runtime runtime;
        Start(runtime, Script("first-round.input"), data);
        for (int i = 0; i < 600; ++i) runtime.Frame();
    }
    ASSERT_TRUE(fs::exists(data / App::MatchJournal::fileName));
    Engine::Runtime runtime;
    Start(runtime, "30 down 360 260\n31 up 360 260\n", data); // TAP TO PLAY
    for (int i = 0; i < 60; ++i) runtime.Frame();
    EXPECT_EQ(Phase(), GameProcessStateEnum::WaitOpponent);
    EXPECT_FALSE(fs::exists(data / App::MatchJournal::fileName));
    EXPECT_FALSE(Game::MatchResume::Current().Available());
}

// The recording of a match holds the player's taps on the settings too: played again, they
// leave the preferences as the player has them now (here: sound switched off in the pause panel
// during the first battle, then on again in a later launch, before CONTINUE).
TEST_F(AppCheckpoint, PlayingTheMatchAgainLeavesThePreferencesAsTheyAreNow) {
    const fs::path data = _dir / "data";
    // The pause button, the panel's sound switch and RESUME, during the first battle.
    const std::string flip = "400 down 664 1140\n401 up 664 1140\n410 down 570 520\n411 up 570 520\n"
                             "420 down 360 860\n421 up 360 860\n";
    {
        Engine::Runtime runtime;
        Start(runtime, Script("first-round.input") + flip, data);
        for (int i = 0; i < 700; ++i) runtime.Frame();
        ASSERT_EQ(Engine::PreferenceStore::Current().GetInt(Game::SoundSetting::key, 1), 0) << "the tap missed";
    }
    ASSERT_TRUE(fs::exists(data / App::MatchJournal::fileName));
    Engine::Runtime runtime;
    Start(runtime, ContinueTap(), data, 2);
    Engine::PreferenceStore::Current().SetInt(Game::SoundSetting::key, 1); // switched on again meanwhile
    for (int i = 0; i < 40; ++i) runtime.Frame();
    ASSERT_NE(Phase(), GameProcessStateEnum::TapToPlay) << "not continued";
    EXPECT_EQ(Engine::PreferenceStore::Current().GetInt(Game::SoundSetting::key, 1), 1);
    EXPECT_TRUE(Engine::FindObjectOfType<Game::SoundSetting>()->IsSound());
}

} // namespace
