// The start and finish reports of a match, through the recording analytics double.
#include "Engine/Persistence/PreferenceStore.h"
#include "Engine/Services/RecordingAnalyticsService.h"
#include "Game/Analytics/AnalyticsManager.h"
#include "Game/Games/GameProcessState.h"
#include "Game/Levels/LevelRepository.h"
#include "GameTestKit.h"

using namespace Game;
using Engine::RecordingAnalyticsService;
using Report = RecordingAnalyticsService::Report;
using S = GameProcessStateEnum;

namespace {

class GameAnalytics : public GameTest::RuntimeFixture {
protected:
    GameAnalytics() {
        runtime.SetService<Engine::AnalyticsService>(analytics);
        templates.push_back(std::make_unique<Engine::SceneObject>("Player"));
        templates.push_back(std::make_unique<Engine::SceneObject>("Enemy"));
    }
    // The level list and the reporter, the reporter first or last; left unset, the reporter finds
    // the list itself.
    AnalyticsManager* Load(bool reporterFirst) {
        Scene().Clear();
        auto addReporter = [&] { return Add<AnalyticsManager>(Object("Analytics"), [](AnalyticsManager&) {}); };
        AnalyticsManager* reporter = reporterFirst ? addReporter() : nullptr;
        Add<LevelRepository>(Object("Levels"), [&](LevelRepository& l) {
            l.levelPairs = {{templates[0].get(), templates[1].get()}};
        });
        return reporter ? reporter : addReporter();
    }
    // Plays from the tap on play to the decision, `seconds` of real time later.
    void Play(S decision, double seconds, int frames = 100) {
        phase = {};
        phase.ApplyGameProcessState(S::TapToPlay);
        phase.ApplyGameProcessState(S::WaitOpponent);
        runtime.SetClock(std::make_unique<Engine::FixedClock>(seconds / frames));
        phase.ApplyGameProcessState(S::Vs);
        Frames(frames / 2);
        phase.ApplyGameProcessState(S::Init);
        phase.ApplyGameProcessState(S::Battle);
        Frames(frames - frames / 2);
        phase.ApplyGameProcessState(decision);
    }
    std::vector<std::string> AnalyticsLines() const {
        std::vector<std::string> out;
        for (auto& l : runtime.log.Captured())
            if (l.starts_with("<color=red>level_")) out.push_back(l);
        return out;
    }
    Engine::PreferenceStore& Prefs() { return Engine::PreferenceStore::Current(); }

    std::shared_ptr<RecordingAnalyticsService> analytics = std::make_shared<RecordingAnalyticsService>();
    GameProcessState phase;
};

TEST_F(GameAnalytics, LostFirstMatchReportsLevelOneWithTruncatedSeconds) {
    Prefs().DeleteKey(LevelRepository::key); // as after installation
    AnalyticsManager* reporter = Load(true);
    Play(S::Lose, 59.99);

    EXPECT_EQ(analytics->reports, (std::vector<Report>{
                                      {"level_start", {{"level", "1"}}},
                                      {"level_finish", {{"level", "1"}, {"result", "lose"}, {"time", "59"}}},
                                  }));
    EXPECT_EQ(analytics->sentAt, (std::vector<size_t>{1, 2})); // each report sent at once
    EXPECT_EQ(AnalyticsLines(), (std::vector<std::string>{
                                    "<color=red>level_start: level = 1</color>",
                                    "<color=red>level_finish: level = 1;result = lose;time = 59</color>",
                                }));
    // Red by design, yet no fault: the checks that look for errors must let it through.
    EXPECT_TRUE(runtime.log.Captured(Engine::Severity::Error).empty());
    EXPECT_TRUE(reporter->EventParams().empty());
}

// A win advances the stored level inside the same phase change; the finish still names the level
// that was played, whichever of the two listeners was created first.
TEST_F(GameAnalytics, WinReportsTheLevelPlayedWhateverTheCreationOrder) {
    for (bool reporterFirst : {true, false}) {
        SCOPED_TRACE(reporterFirst ? "reporter first" : "level list first");
        analytics->reports.clear();
        Prefs().SetInt(LevelRepository::key, 2);
        Load(reporterFirst);
        Play(S::Win, 95.8);
        EXPECT_EQ(analytics->reports, (std::vector<Report>{
                                          {"level_start", {{"level", "3"}}},
                                          {"level_finish", {{"level", "3"}, {"result", "win"}, {"time", "95"}}},
                                      }));
        EXPECT_EQ(Prefs().GetInt(LevelRepository::key, 0), 3);
    }
}

TEST_F(GameAnalytics, EachMatchReportsOnlyItsOwnKeysAndATimeOfItsOwn) {
    Prefs().DeleteKey(LevelRepository::key);
    Load(true);
    Play(S::Win, 40.5);
    Load(true); // the next match, as after the reload
    Play(S::Lose, 12.2);
    ASSERT_EQ(analytics->reports.size(), 4u);
    EXPECT_EQ(analytics->reports[2], (Report{"level_start", {{"level", "2"}}}));
    EXPECT_EQ(analytics->reports[3], (Report{"level_finish", {{"level", "2"}, {"result", "lose"}, {"time", "12"}}}));
}

TEST_F(GameAnalytics, OtherPhasesReportNothingAndADestroyedReporterStopsListening) {
    AnalyticsManager* reporter = Load(true);
    for (S s : {S::TapToPlay, S::Vs, S::Init, S::BattleReady, S::Battle, S::Build})
        EventRepository::GameProcessStateChanged().Raise(s);
    EXPECT_TRUE(analytics->reports.empty());
    Engine::Destroy(&reporter->GetSceneObject());
    Frames(1);
    EventRepository::GameProcessStateChanged().Raise(S::WaitOpponent);
    EXPECT_TRUE(analytics->reports.empty());
}

} // namespace
