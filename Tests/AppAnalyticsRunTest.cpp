// A whole lost match, headless, through the real program: what analytics logs and keeps.
#include "App/AppOptions.h"
#include "App/HeadlessRunner.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>

namespace fs = std::filesystem;

namespace {

// The search resumes one character after each match begins, so overlapping matches count: "aa" is
// found twice in "aaa".
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(AppAnalyticsRun, APassiveLossReportsItsStartAndFinishInTheLogAndTheFile) {
    const fs::path dir = fs::path(::testing::TempDir()) / "skysalvo-analytics-run";
    // The analytics file is appended to, and a failed ASSERT returns before the removal at the
    // end, so leftovers of an earlier run are cleared first.
    fs::remove_all(dir);
    App::AppOptions o;
    o.headless = true;
    o.seed = 1;
    o.frames = 2000; // the match is lost after about 1500
    o.dataDir = dir.string();
    o.inputFile = std::string(SKYSALVO_TESTS_DIR) + "/data/passive-loss.input";
    ::testing::internal::CaptureStdout();
    const int code = App::RunHeadless(o);
    // The output is taken back before the first ASSERT, so a failing run does not leave stdout
    // captured for later tests.
    const std::string log = ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(code, 0);

    const size_t lose = log.find("<color>GameProcess: Lose</color>");
    ASSERT_NE(lose, std::string::npos);
    // Searching just the part before the Lose line shows that both events were logged by then.
    const std::string upToLose = log.substr(0, lose);
    const std::string start = "<color=red>level_start: level = 1</color>\n";
    ASSERT_NE(upToLose.find(start), std::string::npos);
    std::smatch finish;
    // The time is captured rather than fixed, to be compared with the one in the file.
    const std::regex finishLine("<color=red>level_finish: level = 1;result = lose;time = ([0-9]+)</color>\n");
    ASSERT_TRUE(std::regex_search(upToLose, finish, finishLine)) << upToLose.substr(upToLose.size() - 2000);
    EXPECT_EQ(Count(log, "level_start"), 1u);
    EXPECT_EQ(Count(log, "level_finish"), 1u);

    std::ifstream in(dir / "analytics.jsonl");
    std::vector<nlohmann::ordered_json> events;
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::ordered_json::parse(line));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["event"], "level_start");
    EXPECT_EQ(events[0]["parameters"], nlohmann::ordered_json({{"level", "1"}}));
    EXPECT_EQ(events[1]["event"], "level_finish");
    // Comparing the dumped text checks the order of the keys as well, and that the file holds the
    // same time as the log, as a string.
    EXPECT_EQ(events[1]["parameters"].dump(),
              nlohmann::ordered_json({{"level", "1"}, {"result", "lose"}, {"time", finish[1].str()}}).dump());
    for (auto& e : events) EXPECT_TRUE(e["timestamp"].is_string());
    fs::remove_all(dir);
}

// A kill while the file is appended to may cut its last line short (it is written without a
// sync). The next start keeps that line as it is and goes on with whole lines after it.
TEST(AppAnalyticsRun, TheStartAfterAKillGoesOnAfterALineCutShort) {
    const fs::path dir = fs::path(::testing::TempDir()) / "skysalvo-analytics-cut";
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Stops in the middle of a key and has no newline, so text simply appended would run on in the
    // same line.
    const std::string cut = R"({"event":"level_finish","parameters":{"level":"1","res)";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // game starts. Binary mode keeps the newline a single byte on every platform.
    std::ofstream(dir / "analytics.jsonl", std::ios::binary) << R"({"event":"level_start","parameters":{"level":"1"}})"
                                                             << "\n"
                                                             << cut;
    App::AppOptions o;
    o.headless = true;
    o.seed = 1;
    o.frames = 2000;
    o.dataDir = dir.string();
    o.inputFile = std::string(SKYSALVO_TESTS_DIR) + "/data/passive-loss.input";
    ::testing::internal::CaptureStdout();
    const int code = App::RunHeadless(o);
    const std::string log = ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(code, 0);
    EXPECT_EQ(log.find("Analytics: could not append"), std::string::npos);

    std::ifstream in(dir / "analytics.jsonl", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // One whole line, the cut one, and the new run's start and finish. Had the start been joined
    // to the cut line, there would be three.
    ASSERT_EQ(lines.size(), 4u);
    // Compared as text, since half an object does not parse as JSON.
    EXPECT_EQ(lines[1], cut);
    EXPECT_EQ(nlohmann::json::parse(lines[2])["event"], "level_start");
    EXPECT_EQ(nlohmann::json::parse(lines[3])["parameters"]["result"], "lose");
    fs::remove_all(dir);
}

} // namespace
