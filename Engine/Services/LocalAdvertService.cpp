/*
 * Stands in for an advert provider with two slots, one overlay and the runtime's clock. No timer
 * runs: the public calls first go through Update, which makes due loads ready and closes an
 * overlay whose time is up. A slot passes from empty to loading to ready, and showing its advert
 * empties it again. After closing, an interstitial reloads by itself, while a rewarded video
 * raises its ended event and waits for a new request.
 */
#include "Engine/Services/LocalAdvertService.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include <algorithm>

namespace Engine {

LocalAdvertService::LocalAdvertService(Runtime& runtime, LocalAdvertSettings settings)
    : _runtime(runtime), _settings(settings) {
    Load(_interstitial);
}

double LocalAdvertService::Now() const { return _runtime.time.realtimeSinceStartup; }

void LocalAdvertService::Update() {
    const double now = Now();
    for (Slot* slot : {&_interstitial, &_rewarded}) {
        if (slot->readyAt && now >= *slot->readyAt) {
            slot->ready = true;
            slot->readyAt.reset();
        }
    }
    if (_overlay.showing) {
        // Shown at 10 for 5 seconds, an overlay has 3 left when the clock reads 12.
        _overlay.secondsRemaining = std::max(0.0, _overlay.duration - (now - _shownAt));
        if (_overlay.secondsRemaining <= 0) Close();
    }
}

void LocalAdvertService::Load(Slot& slot) {
    // A repeated request neither restarts a running load nor discards a ready advert.
    if (slot.ready || slot.readyAt) return;
    slot.readyAt = Now() + _settings.loadSeconds;
}

void LocalAdvertService::Show(AdvertOverlay::Kind kind) {
    _overlay = {true, kind, _settings.showSeconds, _settings.showSeconds};
    _shownAt = Now();
    Log::Format("Adverts: showing {} for {} s",
                kind == AdvertOverlay::Kind::Interstitial ? "an interstitial" : "a rewarded video",
                _settings.showSeconds);
}

void LocalAdvertService::Close() {
    // The overlay is cleared before the event is raised, so a handler that calls back in finds
    // nothing showing.
    const AdvertOverlay closed = std::exchange(_overlay, {});
    if (closed.kind == AdvertOverlay::Kind::Interstitial) {
        Load(_interstitial);
    } else {
        _rewardedVideoEnded.Raise();
    }
}

bool LocalAdvertService::IsInterstitialReady() {
    Update();
    return _interstitial.ready;
}

void LocalAdvertService::ShowInterstitial() {
    Update();
    if (!_interstitial.ready || _overlay.showing) return;
    _interstitial.ready = false;
    Show(AdvertOverlay::Kind::Interstitial);
}

void LocalAdvertService::LoadInterstitial() {
    Update();
    Load(_interstitial);
}

bool LocalAdvertService::IsRewardedVideoReady() {
    Update();
    return _rewarded.ready;
}

void LocalAdvertService::LoadRewardedVideo() {
    Update();
    Load(_rewarded);
}

void LocalAdvertService::ShowRewardedVideo() {
    Update();
    if (!_rewarded.ready || _overlay.showing) {
        _rewardedVideoFailed.Raise();
        return;
    }
    _rewarded.ready = false;
    Show(AdvertOverlay::Kind::RewardedVideo);
}

std::optional<AdvertOverlay> LocalAdvertService::Overlay() {
    Update();
    return _overlay;
}

void LocalAdvertService::Tap() {
    Update();
    if (_overlay.showing) Close();
}

} // namespace Engine
