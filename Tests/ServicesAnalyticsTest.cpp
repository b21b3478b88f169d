/*
 * Runs the analytics service against a real file and checks the exact lines it leaves there.
 * Reported events wait in a buffer, and SendNow appends them as one JSON object per line. Each
 * test gets a fresh temporary directory and its own current Runtime with a captured log, and a
 * fixed clock handed to the service makes the timestamps exact, so whole lines can be compared as
 * strings.
 */
#include "Engine/Core/Runtime.h"
#include "Engine/Services/LocalAnalyticsService.h"
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;
using Engine::LocalAnalyticsService;

namespace {

class ServicesAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt.MakeCurrent();
        rt.log.Capture(true);
        // mkdtemp replaces the six X characters in place, so the path has to sit in a writable
        // string and not in a temporary.
        std::string pattern = (fs::temp_directory_path() / "skysalvo-analytics-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        file = dir / "analytics.jsonl";
    }
    void TearDown() override { fs::remove_all(dir); }
    std::vector<std::string> Lines() {
        std::ifstream in(file);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    Engine::Runtime rt;
    fs::path dir, file;
};

// 2026-03-01T09:05:07.250Z
const auto kAt = std::chrono::system_clock::time_point(std::chrono::milliseconds(1772355907250));
const LocalAnalyticsService::WallTime kFixedNow = [] { return kAt; };

TEST_F(ServicesAnalyticsTest, SendAppendsEventsInOrderWithParametersInOrder) {
    // This line must survive the sends below, which shows that the service appends and does not
    // truncate.
    std::ofstream(file) << "{\"event\":\"earlier\",\"parameters\":{}}\n";
    LocalAnalyticsService analytics(file, kFixedNow);
    analytics.ReportEvent("level_start", {{"level", "1"}});
    analytics.SendNow();
    analytics.ReportEvent("level_finish", {{"level", "3"}, {"result", "win"}, {"time", "95"}});
    // zeta comes before alpha to show that parameters keep the reported order and are not sorted
    // by name; the quotes in the value must come out escaped.
    analytics.ReportEvent("order", {{"zeta", "1"}, {"alpha", "\"quoted\""}});
    EXPECT_EQ(Lines().size(), 2u); // buffered until sent
    analytics.SendNow();
    analytics.SendNow(); // nothing left: writes nothing

    EXPECT_EQ(
        Lines(),
        (std::vector<std::string>{
            R"({"event":"earlier","parameters":{}})",
            R"({"event":"level_start","parameters":{"level":"1"},"timestamp":"2026-03-01T09:05:07.250Z"})",
            R"({"event":"level_finish","parameters":{"level":"3","result":"win","time":"95"},"timestamp":"2026-03-01T09:05:07.250Z"})",
            R"({"event":"order","parameters":{"zeta":"1","alpha":"\"quoted\""},"timestamp":"2026-03-01T09:05:07.250Z"})",
        }));
    EXPECT_TRUE(rt.log.Captured().empty());
}

TEST_F(ServicesAnalyticsTest, ALineCutShortEarlierIsLeftAloneAndTheNextEventStartsAfreshLine) {
    // The fragment has no newline at its end. Appending straight after it would join the new event
    // to the fragment and make both unreadable.
    std::ofstream(file) << "{\"event\":\"level_start\",\"parameters\":{\"lev";
    LocalAnalyticsService analytics(file, kFixedNow);
    analytics.ReportEvent("level_start", {{"level", "2"}});
    analytics.SendNow();
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{
                  R"({"event":"level_start","parameters":{"lev)",
                  R"({"event":"level_start","parameters":{"level":"2"},"timestamp":"2026-03-01T09:05:07.250Z"})",
              }));
}

TEST_F(ServicesAnalyticsTest, TimeStampsAreUtcWithMilliseconds) {
    using namespace std::chrono;
    EXPECT_EQ(LocalAnalyticsService::TimeStamp(system_clock::time_point{}), "1970-01-01T00:00:00.000Z");
    // One millisecond before the epoch has to round down to the previous second, giving 59.999;
    // truncating towards zero would give second 0 and a negative millisecond part.
    EXPECT_EQ(LocalAnalyticsService::TimeStamp(system_clock::time_point(milliseconds(-1))), "1969-12-31T23:59:59.999Z");
    EXPECT_EQ(LocalAnalyticsService::TimeStamp(kAt), "2026-03-01T09:05:07.250Z");
}

TEST_F(ServicesAnalyticsTest, NothingIsWrittenWithoutADataDirectory) {
    LocalAnalyticsService analytics(std::nullopt);
    analytics.ReportEvent("level_start", {{"level", "1"}});
    analytics.SendNow();
    // With no file to write to, events must still not pile up in the buffer.
    EXPECT_EQ(analytics.BufferedCount(), 0u);
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(ServicesAnalyticsTest, EventsThatCouldNotBeWrittenWaitForTheNextSend) {
    // A regular file stands where the parent directory should be, so opening a path below it fails
    // whatever rights the user has.
    std::ofstream(dir / "blocker") << "x";
    LocalAnalyticsService analytics(dir / "blocker" / "analytics.jsonl");
    analytics.ReportEvent("level_start", {{"level", "1"}});
    analytics.SendNow();
    EXPECT_EQ(analytics.BufferedCount(), 1u);
    ASSERT_EQ(rt.log.Captured().size(), 1u);
    EXPECT_NE(rt.log.Captured()[0].find("blocker"), std::string::npos);
}

} // namespace
