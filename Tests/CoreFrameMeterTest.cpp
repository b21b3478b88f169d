#include "Engine/Core/Runtime.h"
#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Reports come once a second of the runtime's real clock, whatever the frame rate, and carry
// what the drawing last told; switched off, the meter reports nothing.
TEST(FrameMeterTest, ReportsOnceASecondOfRealTimeWithWhatWasDrawn) {
    for (double frameSeconds : {1.0 / 30.0, 1.0 / 60.0, 0.25}) {
        Runtime rt;
        rt.MakeCurrent();
        rt.SetClock(std::make_unique<FixedClock>(frameSeconds));
        std::vector<FrameReport> reports;
        rt.meter.onReport = [&](const FrameReport& r) { reports.push_back(r); };
        rt.SetSceneList({{"Empty", [](Scene&) {}}});
        rt.LoadSceneNow(0);
        for (int i = 0; i < 10; ++i) rt.Frame();
        EXPECT_TRUE(reports.empty()) << "off by default";
        rt.meter.SetEnabled(true);
        rt.meter.SetDrawn(1234, 17);
        const int frames = int(std::lround(3.0 / frameSeconds));
        for (int i = 0; i < frames; ++i) rt.Frame();
        ASSERT_EQ(reports.size(), 3u) << frameSeconds;
        for (const FrameReport& r : reports) {
            EXPECT_NEAR(r.framesPerSecond, 1.0 / frameSeconds, 1e-6);
            EXPECT_EQ(r.triangles, 1234);
            EXPECT_EQ(r.drawCalls, 17);
            EXPECT_GE(r.rulesMs, 0);
            EXPECT_GT(r.memoryMb, 0);
            EXPECT_GE(r.peakMemoryMb, r.memoryMb);
        }
    }
}

} // namespace
