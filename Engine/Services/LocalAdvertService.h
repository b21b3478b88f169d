#pragma once
#include "Engine/Services/AdvertService.h"

namespace Engine {

class Runtime;

// Timings of the local stand-in, in real seconds.
struct LocalAdvertSettings {
    double showSeconds = 5;   // an overlay closes by itself after this long
    double loadSeconds = 1.5; // a requested advert becomes ready after this long

    template <class V>
    void Fields(V& v) {
        v("showSeconds", showSeconds);
        v("loadSeconds", loadSeconds);
    }
};

// Adverts that work on this machine with no network: "showing" one puts up a full-screen overlay
// state that the platform backend draws; it closes after showSeconds or on Tap. The interstitial
// loads at start and again after each show; a rewarded video loads on request. Time is the
// runtime's real clock, read at every call and advanced by Update each frame.
class LocalAdvertService : public AdvertService {
public:
    explicit LocalAdvertService(Runtime& runtime, LocalAdvertSettings settings = {});

    bool IsInterstitialReady() override;
    void ShowInterstitial() override;
    void LoadInterstitial() override;
    bool IsRewardedVideoReady() override;
    void LoadRewardedVideo() override;
    void ShowRewardedVideo() override;

    std::optional<AdvertOverlay> Overlay() override;
    void Tap() override;

    // Closes an overlay whose time is up and finishes loads that are due.
    void Update();

private:
    struct Slot {
        bool ready = false;
        std::optional<double> readyAt; // loading until then
    };
    double Now() const;
    void Load(Slot& slot);
    void Show(AdvertOverlay::Kind kind);
    void Close();

    Runtime& _runtime;
    LocalAdvertSettings _settings;
    Slot _interstitial;
    Slot _rewarded;
    AdvertOverlay _overlay;
    double _shownAt = 0;
};

} // namespace Engine
