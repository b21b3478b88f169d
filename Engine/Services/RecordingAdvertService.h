#pragma once
#include "Engine/Services/AdvertService.h"
#include <string>
#include <vector>

namespace Engine {

// A test double: records every request by name, shows nothing, is ready when told to be.
class RecordingAdvertService : public AdvertService {
public:
    bool interstitialReady = true;
    bool rewardedVideoReady = true;
    std::vector<std::string> calls;
    int interstitialsShown = 0;
    int rewardedVideosShown = 0;

    bool IsInterstitialReady() override;
    void ShowInterstitial() override;
    void LoadInterstitial() override;
    bool IsRewardedVideoReady() override;
    void LoadRewardedVideo() override;
    void ShowRewardedVideo() override;

    // Lets a test play the service's side of a rewarded video.
    void RaiseRewardedVideoEnded() { _rewardedVideoEnded.Raise(); }
};

} // namespace Engine
