#pragma once
#include "Engine/Audio/SoundLayer.h"
#include <vector>

namespace Engine {

class SoundClip;

// Renders sound descriptions into samples. Pure and repeatable: the same description gives the
// same samples on every machine.
class SoundSynth {
public:
    SoundSynth() = delete;
    // Mono samples of the whole clip, its gain applied and its loop seam blended.
    static std::vector<float> Render(const SoundClip& clip, int sampleRate);
    // Adds one layer into `out`, which is already sized to the clip.
    static void AddLayer(const SoundLayer& layer, int sampleRate, std::vector<float>& out);
    // The layer's level at `t` seconds after its delay.
    static float Envelope(const SoundLayer& layer, float t);
};

} // namespace Engine
