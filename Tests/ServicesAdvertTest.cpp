/*
 * Checks the life of a local advert: it loads for a set time, shows as an overlay, closes by
 * timeout or tap, and reports how it ended. The fixture drives a service directly and moves time
 * forward by running frames on a fixed clock. The last test installs the service into a runtime
 * and lets the frame loop alone close the overlay.
 */
#include "Engine/Core/Runtime.h"
#include "Engine/Services/LocalAdvertService.h"
#include "Engine/Services/LocalServices.h"
#include <gtest/gtest.h>

using Engine::AdvertOverlay;
using Engine::LocalAdvertService;

namespace {

// Quarter-second frames keep the clock exact.
class ServicesAdvertTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt.MakeCurrent();
        rt.SetClock(std::make_unique<Engine::FixedClock>(0.25));
    }
    // One frame is 0.25 s, so Seconds(2.75) runs 11 frames. Times should be multiples of 0.25, as
    // the cast drops any remainder.
    void Seconds(double s) {
        for (int i = 0; i < int(s / 0.25); ++i) rt.Frame();
    }
    Engine::Runtime rt;
    // Declared after `rt` because it is built from it; members are destroyed in reverse order, so
    // the runtime also outlives the service.
    LocalAdvertService ads{rt, {.showSeconds = 3, .loadSeconds = 1}};
};

TEST_F(ServicesAdvertTest, InterstitialLoadsShowsAndClosesByItself) {
    EXPECT_FALSE(ads.IsInterstitialReady());
    ads.ShowInterstitial(); // not ready: nothing happens
    EXPECT_FALSE(ads.Overlay()->showing);
    Seconds(1);
    ASSERT_TRUE(ads.IsInterstitialReady());

    ads.ShowInterstitial();
    auto shown = *ads.Overlay();
    EXPECT_TRUE(shown.showing);
    EXPECT_EQ(shown.kind, AdvertOverlay::Kind::Interstitial);
    EXPECT_DOUBLE_EQ(shown.secondsRemaining, 3);
    EXPECT_FALSE(ads.IsInterstitialReady());
    Seconds(2.75);
    EXPECT_TRUE(ads.Overlay()->showing);
    EXPECT_DOUBLE_EQ(ads.Overlay()->secondsRemaining, 0.25);
    Seconds(0.25);
    EXPECT_FALSE(ads.Overlay()->showing);

    // The next one loads after the close.
    Seconds(0.75);
    EXPECT_FALSE(ads.IsInterstitialReady());
    Seconds(0.25);
    EXPECT_TRUE(ads.IsInterstitialReady());
}

TEST_F(ServicesAdvertTest, TapClosesTheOverlay) {
    Seconds(1);
    ads.ShowInterstitial();
    Seconds(0.5);
    ads.Tap();
    EXPECT_FALSE(ads.Overlay()->showing);
    ads.Tap(); // nothing showing: harmless
    EXPECT_FALSE(ads.Overlay()->showing);
}

TEST_F(ServicesAdvertTest, RewardedVideoEndsOrFails) {
    int ended = 0, failed = 0;
    auto e = ads.RewardedVideoEnded().Add([&] { ++ended; });
    auto f = ads.RewardedVideoFailed().Add([&] { ++failed; });
    // The interstitial loads by itself, but a rewarded video needs LoadRewardedVideo first;
    // showing it without that raises the failed event at once.
    ads.ShowRewardedVideo(); // never loaded
    EXPECT_EQ(failed, 1);
    ads.LoadRewardedVideo();
    Seconds(1);
    ASSERT_TRUE(ads.IsRewardedVideoReady());
    ads.ShowRewardedVideo();
    EXPECT_EQ(ads.Overlay()->kind, AdvertOverlay::Kind::RewardedVideo);
    // A tap raises the ended event, not the failed one, and uses the video up, so another has to
    // be loaded.
    ads.Tap();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(ads.IsRewardedVideoReady());
    EXPECT_EQ(failed, 1);
}

// Installed for the app, a frame system closes the overlay on time with nobody asking.
TEST(ServicesInstalledAdverts, OverlayClosesOnTimeByTheFrameLoop) {
    Engine::Runtime rt;
    rt.MakeCurrent();
    rt.SetClock(std::make_unique<Engine::FixedClock>(0.25));
    Engine::LocalServices::Install(rt, {});
    auto& ads = Engine::AdvertService::Current();
    ads.LoadRewardedVideo();
    // The load time is not set here, so frames run until the video is ready, with a cap of 40
    // frames, or 10 s, to keep a failure from looping forever.
    for (int i = 0; i < 40 && !ads.IsRewardedVideoReady(); ++i) rt.Frame();
    int ended = 0;
    auto c = ads.RewardedVideoEnded().Add([&] { ++ended; });
    ads.ShowRewardedVideo();
    const double duration = ads.Overlay()->duration;
    ASSERT_GT(duration, 0);
    // Stops one frame short of the end: a duration of 3 gives 11 frames, or 2.75 s.
    for (double t = 0; t < duration - 0.25; t += 0.25) rt.Frame();
    EXPECT_EQ(ended, 0);
    // The first frame reaches the full duration and the second leaves room for the closing to be
    // noticed a frame later; the event must still come exactly once.
    rt.Frame();
    rt.Frame();
    EXPECT_EQ(ended, 1);
}

} // namespace
