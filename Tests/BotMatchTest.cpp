// Whole matches played by the bot on the shipped scenes, through the real input path, checked
// against the rules of the outer loop: levels, retries, adverts, analytics and difficulty.
#include "App/AppOptions.h"
#include "App/GameSetup.h"
#include "App/MatchTools.h"
#include "Bot/BotBrain.h"
#include "Bot/MatchReporter.h"
#include "Bot/PlayerGround.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Persistence/PreferenceStore.h"
#include "Engine/Services/RecordingAdvertService.h"
#include "Engine/Services/RecordingAnalyticsService.h"
#include "Game/Buildings/RocketBuilding.h"
#include "Game/Characters/BaseResources.h"
#include "Game/Games/GameProcess.h"
#include "Game/Levels/LevelRepository.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace {

constexpr int roundBound = 60; // a match the bot cannot finish in this many rounds is a fault

class BotMatches : public ::testing::Test {
protected:
    void Start(const std::string& level, uint64_t seed, int storedLevel = 0) {
        runtime.MakeCurrent();
        runtime.log.Capture(true);
        App::AppOptions o;
        o.headless = true;
        o.bot = level;
        o.keepNothing = true;
        o.seed = seed;
        o.assetsDir = SKYSALVO_SOURCE_ASSETS;
        App::SetUpGame(runtime, o);
        runtime.SetService<Engine::AdvertService>(adverts);
        runtime.SetService<Engine::AnalyticsService>(analytics);
        if (storedLevel) Engine::PreferenceStore::Current().SetInt(Game::LevelRepository::key, storedLevel);
        reporter = &App::AddMatchTools(runtime, o);
        runtime.LoadSceneNow(0);
    }
    // Plays until `count` matches are decided; false if one never ends.
    bool Play(size_t count) {
        while (reporter->Finished().size() < count) {
            const size_t before = reporter->Finished().size();
            for (long f = 0; f < Bot::MatchReporter::framesPerMatch && reporter->Finished().size() == before; ++f)
                runtime.Frame();
            if (reporter->Finished().size() == before) return false;
        }
        return true;
    }
    int Interstitials() const {
        return int(std::count(adverts->calls.begin(), adverts->calls.end(), "ShowInterstitial"));
    }

    Engine::Runtime runtime;
    std::shared_ptr<Engine::RecordingAdvertService> adverts = std::make_shared<Engine::RecordingAdvertService>();
    std::shared_ptr<Engine::RecordingAnalyticsService> analytics =
        std::make_shared<Engine::RecordingAnalyticsService>();
    Bot::MatchReporter* reporter = nullptr;
};

std::string Param(const Engine::RecordingAnalyticsService::Report& r, const std::string& key) {
    for (const auto& [k, v] : r.parameters)
        if (k == key) return v;
    return "";
}

TEST_F(BotMatches, WinsAdvanceTheLevelLossesRetryItAndTheOpponentFollowsTheResults) {
    Start("smart", 1);
    constexpr size_t matches = 6;
    ASSERT_TRUE(Play(matches));
    const auto& played = reporter->Finished();
    int wins = 0, losses = 0;
    for (size_t i = 0; i < matches; ++i) {
        const auto& m = played[i];
        SCOPED_TRACE("match " + std::to_string(i + 1));
        EXPECT_LE(m.rounds, roundBound);
        (m.result == "win" ? wins : losses)++;
        if (i + 1 == matches) break;
        const auto& next = played[i + 1];
        EXPECT_EQ(next.level, m.level + (m.result == "win" ? 1 : 0));
        EXPECT_EQ(next.difficulty, std::clamp(m.difficulty + (m.result == "win" ? 1 : -1), 0, 2));
    }
    ASSERT_GT(wins, 0) << "the seed should give both results";
    ASSERT_GT(losses, 0) << "the seed should give both results";
    // An interstitial after every loss and after every second win.
    EXPECT_EQ(Interstitials(), losses + wins / 2);
    // One start and one finish a match, with the level of that match.
    std::vector<const Engine::RecordingAnalyticsService::Report*> starts, finishes;
    for (const auto& r : analytics->reports) (r.name == "level_start" ? starts : finishes).push_back(&r);
    ASSERT_GE(starts.size(), matches);
    ASSERT_EQ(finishes.size(), matches);
    for (size_t i = 0; i < matches; ++i) {
        EXPECT_EQ(Param(*starts[i], "level"), std::to_string(played[i].level));
        EXPECT_EQ(Param(*finishes[i], "level"), std::to_string(played[i].level));
        EXPECT_EQ(Param(*finishes[i], "result"), played[i].result);
    }
}

TEST_F(BotMatches, PastTheLastLevelEveryMatchStillPlays) {
    Start("smart", 2, 2); // the last of the three levels
    bool wonTheLast = false;
    for (size_t n = 1; n <= 8 && !wonTheLast; ++n) {
        ASSERT_TRUE(Play(n));
        wonTheLast = reporter->Finished().back().result == "win";
    }
    ASSERT_TRUE(wonTheLast);
    ASSERT_TRUE(Play(reporter->Finished().size() + 1)); // on a pair drawn at random
    EXPECT_EQ(reporter->Finished().back().level, 4);
    EXPECT_EQ(Engine::PreferenceStore::Current().GetInt(Game::LevelRepository::key),
              3 + (reporter->Finished().back().result == "win"));
}

// The free-spot search asks for the ground under hundreds of screen points a decision and skips
// the ray where it passes beside the island's boxes: on every island, over a fine grid of the
// whole screen (coasts, rim and sea included), the answer is the ray's own, point for point.
class EveryIsland : public BotMatches, public ::testing::WithParamInterface<int> {};

TEST_P(EveryIsland, TheGroundUnderAScreenPointIsTheRaysAnswer) {
    Start("passive", 1, GetParam());
    Bot::BotView view;
    for (int f = 0; f < 3000 && view.Phase() != Game::GameProcessStateEnum::Init; ++f) runtime.Frame();
    ASSERT_EQ(view.Phase(), Game::GameProcessStateEnum::Init);
    const Bot::PlayerGround island(view);
    const glm::vec2 size = view.ScreenSize();
    int ground = 0, beside = 0;
    for (float y = 0.5f; y < size.y; y += 3.0f)
        for (float x = 0.5f; x < size.x; x += 3.0f) {
            const auto want = view.PlayerGroundAt({x, y});
            const auto got = island.At({x, y});
            ASSERT_EQ(got.has_value(), want.has_value()) << x << "," << y;
            if (want) {
                EXPECT_EQ(*got, *want);
                ++ground;
            } else {
                ++beside;
            }
        }
    EXPECT_GT(ground, 1000);
    EXPECT_GT(beside, 1000);
}

INSTANTIATE_TEST_SUITE_P(Bot, EveryIsland, ::testing::Values(1, 2, 3));

class EveryBotLevel : public BotMatches, public ::testing::WithParamInterface<const char*> {};

TEST_P(EveryBotLevel, PlaysAMatchToItsEndWithinBoundedRounds) {
    Start(GetParam(), 5);
    ASSERT_TRUE(Play(1));
    EXPECT_LE(reporter->Finished()[0].rounds, roundBound);
    EXPECT_GT(reporter->Finished()[0].rounds, 0);
}

INSTANTIATE_TEST_SUITE_P(Bot, EveryBotLevel, ::testing::Values("passive", "random", "smart"),
                         [](const auto& info) { return std::string(info.param); });

// The monkey only has to leave the game standing.
TEST_F(BotMatches, TheMonkeyBreaksNothing) {
    Start("monkey", 9);
    for (int f = 0; f < 6000; ++f) runtime.Frame();
    for (const auto& line : runtime.log.Captured()) EXPECT_EQ(line.find("rror"), std::string::npos) << line;
}

// A match where nothing is ever destroyed: the opponent, stripped of its launchers and its income
// once its opening stands, never fires, and the passive bot fires into the sea. After 30 quiet
// rounds the bot gives the match up through the pause panel, and it is a loss like any other.
TEST_F(BotMatches, AStuckMatchIsGivenUpAfterThirtyQuietRounds) {
    Start("passive", 1);
    bool stripped = false;
    for (long f = 0; f < Bot::MatchReporter::framesPerMatch && reporter->Finished().empty(); ++f) {
        runtime.Frame();
        auto* game = Engine::FindObjectOfType<Game::GameProcess>();
        if (stripped || !game ||
            game->GameProcessState().CurrentGameProcessState() != Game::GameProcessStateEnum::Battle)
            continue;
        for (auto* side : Engine::FindObjectsOfType<Game::BaseResources>())
            if (!side->IsPlayer())
                side->initGearsCount = side->gearsPerRoundGearsCount = side->gearsPerFactoryBuilding =
                    side->gearsPerBuilding = 0;
        for (auto* launcher : Engine::FindObjectsOfType<Game::RocketBuilding>())
            if (!launcher->isPlayer) Engine::Destroy(&launcher->GetSceneObject());
        stripped = true;
    }
    ASSERT_EQ(reporter->Finished().size(), 1u) << "the stuck match never ended";
    const Bot::MatchStats& m = reporter->Finished()[0];
    EXPECT_EQ(m.result, "lose");
    EXPECT_TRUE(m.gaveUp);
    EXPECT_EQ(m.rounds, Bot::BotBrain::quietRoundsBeforeGivingUp + 1);
    const auto& log = runtime.log.Captured();
    EXPECT_NE(std::find(log.begin(), log.end(), "GameProcess: the player gives up"), log.end());
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.find("given up") != l.npos; }),
              1);
}

} // namespace
