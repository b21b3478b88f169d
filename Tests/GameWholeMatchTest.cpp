// Whole matches as the headless game plays them: the real scene, services and input scripts.
#include "App/AppOptions.h"
#include "App/GameSetup.h"
#include "App/InputScriptFeeder.h"
#include "Engine/Core/Runtime.h"
#include "Game/Games/GameProcess.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Game::GameProcessStateEnum;

struct PlayedMatch {
    std::vector<std::string> log;
    GameProcessStateEnum end = GameProcessStateEnum::None;
    long frames = 0;
    bool losePanelShown = false;
};

// Plays `script` with seed 1 in a fresh data directory until the match is decided or `maxFrames`
// have run, then a second more so that what follows the decision shows.
PlayedMatch Play(const std::string& script, long maxFrames, const std::string& dataName, double dt = 1.0 / 30) {
    const fs::path data = fs::path(::testing::TempDir()) / ("skysalvo-match-" + dataName);
    fs::remove_all(data);
    Engine::Runtime runtime;
    runtime.MakeCurrent();
    runtime.log.Capture(true);
    App::AppOptions options;
    options.headless = true;
    options.seed = 1;
    options.dataDir = data.string();
    options.assetsDir = SKYSALVO_SOURCE_ASSETS;
    App::InputScriptFeeder::AddTo(runtime, std::string(SKYSALVO_TESTS_DIR) + "/data/" + script);
    App::SetUpGame(runtime, options);
    runtime.LoadSceneNow(0);
    PlayedMatch m;
    auto phase = [] {
        return Engine::FindObjectOfType<Game::GameProcess>()->GameProcessState().CurrentGameProcessState();
    };
    for (; m.frames < maxFrames; ++m.frames) {
        runtime.Frame(dt);
        if (phase() == GameProcessStateEnum::Win || phase() == GameProcessStateEnum::Lose) break;
    }
    m.end = phase();
    for (int i = 0; i < 30; ++i) runtime.Frame(dt);
    m.losePanelShown = Engine::Find("Canvas/Lose Panel") != nullptr;
    m.log = runtime.log.Captured();
    fs::remove_all(data);
    return m;
}

bool Has(const std::vector<std::string>& log, const std::string& part) {
    for (auto& l : log)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

// A player who fires every launcher into the sea and starts every battle at once loses, and the
// same seed and script play the very same match again, line for line.
TEST(GameWholeMatch, PassivePlayerLosesAndTheSameSeedPlaysItAgain) {
    const PlayedMatch first = Play("passive-loss.input", 36000, "first");
    EXPECT_EQ(first.end, GameProcessStateEnum::Lose) << "after " << first.frames << " frames";
    EXPECT_FALSE(Has(first.log, "GameProcess: Win"));
    EXPECT_TRUE(first.losePanelShown);
    EXPECT_TRUE(Has(first.log, "interstitial"));
    EXPECT_TRUE(Has(first.log, "Rocket: player landed")) << "the player did fire";
    EXPECT_TRUE(Has(first.log, "in the sea, destroyed 0"));

    const PlayedMatch second = Play("passive-loss.input", 36000, "second");
    EXPECT_EQ(second.frames, first.frames);
    EXPECT_EQ(second.log, first.log);
}

// How many frames are drawn must not change the rules' numbers: the fog's breathing, run once
// per physics step, draws from a stream of its own. The opponent's opening and its first
// battle's aims are the same at 20 and at 10 frames a second.
TEST(GameWholeMatch, TheFrameRateLeavesTheOpponentsChoicesAlone) {
    auto firstRound = [](double dt, const std::string& name) {
        std::vector<std::string> lines;
        for (const std::string& l : Play("passive-loss.input", long(40 / dt), name, dt).log) {
            if (l.find("GameProcess: Build") != std::string::npos) break;
            if (l.find("EnemyShooter:") != std::string::npos || l.find("opponent landed") != std::string::npos)
                lines.push_back(l);
        }
        return lines;
    };
    const auto at20 = firstRound(0.05, "fps20"), at10 = firstRound(0.1, "fps10");
    ASSERT_FALSE(at20.empty());
    EXPECT_EQ(at20, at10);
}

} // namespace
