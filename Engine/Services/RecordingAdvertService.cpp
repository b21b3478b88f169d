/*
 * Logs each request's name in call order and answers from the two ready flags, counting a show
 * only while its flag is set.
 */
#include "Engine/Services/RecordingAdvertService.h"

namespace Engine {

bool RecordingAdvertService::IsInterstitialReady() {
    calls.push_back("IsInterstitialReady");
    return interstitialReady;
}

void RecordingAdvertService::ShowInterstitial() {
    calls.push_back("ShowInterstitial");
    if (interstitialReady) ++interstitialsShown;
}

void RecordingAdvertService::LoadInterstitial() { calls.push_back("LoadInterstitial"); }

bool RecordingAdvertService::IsRewardedVideoReady() {
    calls.push_back("IsRewardedVideoReady");
    return rewardedVideoReady;
}

void RecordingAdvertService::LoadRewardedVideo() { calls.push_back("LoadRewardedVideo"); }

// The failure event is raised inside this call; after a successful show the test itself ends the
// video with RaiseRewardedVideoEnded.
void RecordingAdvertService::ShowRewardedVideo() {
    calls.push_back("ShowRewardedVideo");
    if (rewardedVideoReady) ++rewardedVideosShown;
    else _rewardedVideoFailed.Raise();
}

} // namespace Engine
