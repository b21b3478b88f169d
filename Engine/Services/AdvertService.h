#pragma once
#include "Engine/Core/Event.h"
#include "Engine/Services/AdvertOverlay.h"
#include <optional>

namespace Engine {

// The advertising service as the game sees it. Requests never fail loudly: showing an advert
// that is not ready does nothing (a rewarded video announces the failure instead).
// Reached through AdvertService::Current(); the local stand-in is installed on first use.
class AdvertService {
public:
    virtual ~AdvertService() = default;
    static AdvertService& Current();

    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsRewardedVideoReady() = 0;
    virtual void LoadRewardedVideo() = 0;
    virtual void ShowRewardedVideo() = 0;

    // A rewarded video was watched and closed / could not be shown.
    Event<>& RewardedVideoEnded() { return _rewardedVideoEnded; }
    Event<>& RewardedVideoFailed() { return _rewardedVideoFailed; }

    // For a service that draws nothing itself: the overlay the platform backend should draw, and
    // where it sends a tap on that overlay. A real advertising library draws its own.
    virtual std::optional<AdvertOverlay> Overlay() { return std::nullopt; }
    virtual void Tap() {}

protected:
    Event<> _rewardedVideoEnded;
    Event<> _rewardedVideoFailed;
};

} // namespace Engine
