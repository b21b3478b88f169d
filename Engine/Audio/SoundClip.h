#pragma once
#include "Engine/Audio/SoundLayer.h"
#include <atomic>
#include <mutex>
#include <vector>

namespace Engine {

// A short sound made here by synthesis from the layers its file describes; nothing is recorded.
// The samples (mono) are rendered on first use, once, by whichever thread asks first (a
// mixer's renderer thread in a played window), so loading a scene costs nothing for a game that
// never plays sound.
//
// File (Assets/Sounds/<Name>.json):
//   { "gain": 1, "loop": false, "crossfade": 0.5, "duration": 0, "spread": 0,
//     "layers": [ { "wave": "noise", "filter": "lowpass", "cutoff": [3000, 300], "release": 0.6 }, ... ] }
// The length is the longest layer's unless "duration" sets it; a loop blends its end into its
// start over "crossfade" seconds so that it repeats without a seam. "spread": a one-shot started
// while another voice of it is younger than this many seconds waits until it is that old, so two
// blasts landing together are heard as two, not as one pressed into the limiter.
class SoundClip : public Asset {
    SKY_ASSET(SoundClip, Asset)
public:
    static constexpr int sampleRate = 44100;

    float gain = 1;
    bool loop = false;
    float crossfade = 0.5f;
    float duration = 0;
    float spread = 0;
    std::vector<SoundLayer> layers;

    template <class V>
    void Fields(V& v) {
        v("gain", gain);
        v("loop", loop);
        v("crossfade", crossfade);
        v("duration", duration);
        v("spread", spread);
        v("layers", layers);
    }

    float Length() const;
    // Half floats (HalfFloat): half the memory of floats. Renders on first call; a second
    // thread asking meanwhile waits for that one.
    const std::vector<uint16_t>& Samples() const;
    // Any thread: once true, Samples() is a plain read.
    bool Rendered() const { return _rendered.load(std::memory_order_acquire); }

    // Counted by the mixer each time a voice of this clip starts playing (any thread may read).
    int TimesStarted() const { return _started.load(std::memory_order_relaxed); }
    void CountStart() const { _started.fetch_add(1, std::memory_order_relaxed); }

private:
    mutable std::vector<uint16_t> _samples;
    mutable std::once_flag _once;
    mutable std::atomic<bool> _rendered{false};
    mutable std::atomic<int> _started{0};
};

} // namespace Engine
