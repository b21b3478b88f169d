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

TEST_F(ServicesAnalyticsTest, SendAppendsEventsInOrderWithParametersInOrder) {
    std::ofstream(file) << "{\"event\":\"earlier\",\"parameters\":{}}\n";
    LocalAnalyticsService analytics(file);
    analytics.ReportEvent("level_start", {{"level", "1"}});
    analytics.SendNow();
    analytics.ReportEvent("level_finish", {{"level", "3"}, {"result", "win"}, {"time", "95"}});
    analytics.ReportEvent("order", {{"zeta", "1"}, {"alpha", "\"quoted\""}});
    EXPECT_EQ(Lines().size(), 2u); // buffered until sent
    analytics.SendNow();
    analytics.SendNow(); // nothing left: writes nothing

    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           R"({"event":"earlier","parameters":{}})",
                           R"({"event":"level_start","parameters":{"level":"1"}})",
                           R"({"event":"level_finish","parameters":{"level":"3","result":"win","time":"95"}})",
                           R"({"event":"order","parameters":{"zeta":"1","alpha":"\"quoted\""}})",
                       }));
    EXPECT_TRUE(rt.log.Captured().empty());
}

TEST_F(ServicesAnalyticsTest, NothingIsWrittenWithoutADataDirectory) {
    LocalAnalyticsService analytics(std::nullopt);
    analytics.ReportEvent("level_start", {{"level", "1"}});
    analytics.SendNow();
    EXPECT_EQ(analytics.BufferedCount(), 0u);
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(ServicesAnalyticsTest, EventsThatCouldNotBeWrittenWaitForTheNextSend) {
    std::ofstream(dir / "blocker") << "x";
    LocalAnalyticsService analytics(dir / "blocker" / "analytics.jsonl");
    analytics.ReportEvent("level_start", {{"level", "1"}});
    analytics.SendNow();
    EXPECT_EQ(analytics.BufferedCount(), 1u);
    ASSERT_EQ(rt.log.Captured().size(), 1u);
    EXPECT_NE(rt.log.Captured()[0].find("blocker"), std::string::npos);
}

} // namespace
