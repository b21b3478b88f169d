#pragma once

namespace Engine {

// What a locally shown advert looks like to the drawing code: a full-screen overlay.
struct AdvertOverlay {
    enum class Kind { Interstitial, RewardedVideo };
    bool showing = false;
    Kind kind = Kind::Interstitial;
    double secondsRemaining = 0;
    double duration = 0;
};

} // namespace Engine
