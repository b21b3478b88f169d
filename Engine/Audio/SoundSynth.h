#pragma once
#include "Engine/Audio/SoundLayer.h"
#include <cstdint>
#include <vector>

namespace Engine {

class SoundClip;

// Renders sound descriptions into samples. Pure and repeatable: the same description gives the
// same samples on every machine.
class SoundSynth {
public:
    SoundSynth() = delete;
    // Mono samples of the whole clip as half floats (HalfFloat), its gain applied and its loop
    // seam blended.
    static std::vector<uint16_t> Render(const SoundClip& clip, int sampleRate);
    // The layer's level at `t` seconds after its delay.
    static float Envelope(const SoundLayer& layer, float t);
};

} // namespace Engine
