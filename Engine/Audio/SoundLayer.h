#pragma once
#include "Engine/Core/FieldTraits.h"
#include <glm/glm.hpp>

namespace Engine {

enum class SoundWave { Sine, Triangle, Square, Saw, Noise };
enum class SoundFilter { None, Lowpass, Highpass, Bandpass };

template <>
struct EnumNames<SoundWave> {
    static inline const std::vector<const char*> names{"sine", "triangle", "square", "saw", "noise"};
};
template <>
struct EnumNames<SoundFilter> {
    static inline const std::vector<const char*> names{"none", "lowpass", "highpass", "bandpass"};
};

// One voice of a synthesised sound: a wave through an optional filter, shaped by an envelope.
// Pitch and cutoff glide exponentially from their first to their second value over the layer.
struct SoundLayer {
    SoundWave wave = SoundWave::Sine;
    glm::vec2 pitch{440, 440}; // Hz, start and end; unused by noise
    SoundFilter filter = SoundFilter::None;
    glm::vec2 cutoff{1000, 1000}; // Hz, start and end
    float resonance = 0.7f;       // filter Q
    float delay = 0;              // seconds of silence before the layer starts
    float attack = 0.005f;        // seconds to full level
    float hold = 0;               // seconds at full level
    float release = 0.3f;         // seconds of decay to silence
    float curve = 2;              // decay shape: 1 linear, higher falls faster at first
    float gain = 1;
    float tremoloRate = 0;  // Hz of a slow swell of the level
    float tremoloDepth = 0; // 0..1
    float wobbleRate = 0;   // Hz of a slow wander of the cutoff
    float wobbleDepth = 0;  // fraction of the cutoff
    float vibratoRate = 0;  // Hz
    float vibratoDepth = 0; // fraction of the pitch
    int seed = 1;           // noise seed, so a sound renders the same every time

    template <class V>
    void Fields(V& v) {
        v("wave", wave);
        v("pitch", pitch);
        v("filter", filter);
        v("cutoff", cutoff);
        v("resonance", resonance);
        v("delay", delay);
        v("attack", attack);
        v("hold", hold);
        v("release", release);
        v("curve", curve);
        v("gain", gain);
        v("tremoloRate", tremoloRate);
        v("tremoloDepth", tremoloDepth);
        v("wobbleRate", wobbleRate);
        v("wobbleDepth", wobbleDepth);
        v("vibratoRate", vibratoRate);
        v("vibratoDepth", vibratoDepth);
        v("seed", seed);
    }

    float Length() const { return delay + attack + hold + release; }
};

} // namespace Engine
