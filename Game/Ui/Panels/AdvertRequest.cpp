#include "Game/Ui/Panels/AdvertRequest.h"
#include "Engine/Core/Log.h"
#include "Engine/Services/AdvertService.h"

namespace Game {

// Both follow-ups listen to the rewarded video's end, which the game never causes: they stay
// registered for the panel's life and only a service that announces it would run them, once each.
void AdvertRequest::ShowInterstitial() {
    auto& adverts = Engine::AdvertService::Current();
    _onAdLoadFail = adverts.RewardedVideoEnded().Add([this] { OnAdLoadFail(); });
    adverts.ShowInterstitial();
    _onAdVideoPlayFail = adverts.RewardedVideoEnded().Add([this] { OnAdVideoPlayFail(); });
    Engine::Log::Write(logLine);
}

void AdvertRequest::OnAdLoadFail() {
    auto& adverts = Engine::AdvertService::Current();
    adverts.LoadInterstitial();
    adverts.ShowInterstitial();
    _onAdLoadFail.Disconnect();
}

void AdvertRequest::OnAdVideoPlayFail() {
    auto& adverts = Engine::AdvertService::Current();
    adverts.LoadRewardedVideo();
    adverts.ShowRewardedVideo();
    _onAdVideoPlayFail.Disconnect();
}

} // namespace Game
