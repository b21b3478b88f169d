#pragma once
#include "Engine/Core/Event.h"

namespace Game {

// An interstitial request of a match panel, with its two follow-up handlers. The handlers are
// one-shot and held here as tokens: a new request replaces the old ones and the panel's
// destruction drops them, so registrations never pile up across matches.
class AdvertRequest {
public:
    static constexpr const char* logLine = "失败，插屏";

    // Registers the follow-ups around the show request and writes the log line.
    void ShowInterstitial();
    bool HasFollowUps() const { return _onAdLoadFail.Connected() || _onAdVideoPlayFail.Connected(); }

private:
    void OnAdLoadFail();
    void OnAdVideoPlayFail();

    Engine::Connection _onAdLoadFail;
    Engine::Connection _onAdVideoPlayFail;
};

} // namespace Game
