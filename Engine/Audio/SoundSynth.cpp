#include "Engine/Audio/SoundSynth.h"
#include "Engine/Audio/HalfFloat.h"
#include "Engine/Audio/SoundClip.h"
#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {

namespace {
constexpr double kCycle = 6.283185307179586; // radians in one cycle of a wave

// An exponential glide: pitches and cutoffs are heard on a log scale.
double Glide(glm::vec2 range, double u) {
    double a = std::max(1.0, double(range.x)), b = std::max(1.0, double(range.y));
    return a * std::pow(b / a, std::clamp(u, 0.0, 1.0));
}

double Wave(SoundWave wave, double phase, uint32_t& noise) {
    switch (wave) {
    case SoundWave::Sine: return std::sin(kCycle * phase);
    case SoundWave::Triangle: return 1.0 - 4.0 * std::abs(phase - 0.5);
    case SoundWave::Square: return phase < 0.5 ? 1.0 : -1.0;
    case SoundWave::Saw: return 2.0 * phase - 1.0;
    case SoundWave::Noise:
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        return double(noise) / 2147483648.0 - 1.0;
    }
    return 0;
}

// A state-variable filter (trapezoidal), stable while its cutoff moves.
struct Filter {
    double ic1 = 0, ic2 = 0;
    double k = 1, a1 = 1, a2 = 0, a3 = 0;
    void Tune(double cutoff, double q, int rate) {
        const double g = std::tan(kCycle / 2 * std::clamp(cutoff, 10.0, 0.45 * rate) / rate);
        k = 1.0 / std::max(0.05, q);
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    double Step(SoundFilter kind, double in) {
        double v3 = in - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        switch (kind) {
        case SoundFilter::Lowpass: return v2;
        case SoundFilter::Highpass: return in - k * v1 - v2;
        case SoundFilter::Bandpass: return v1;
        case SoundFilter::None: break;
        }
        return in;
    }
};

// Glides, wobbles and swells change slowly: they are worked out once every this many samples.
constexpr size_t kControlEvery = 16;
} // namespace

float SoundSynth::Envelope(const SoundLayer& layer, float t) {
    if (t < 0) return 0;
    if (t < layer.attack) return t / layer.attack;
    t -= std::max(0.0f, layer.attack);
    if (t <= layer.hold) return 1;
    t -= layer.hold;
    if (layer.release <= 0 || t >= layer.release) return 0;
    return std::pow(1 - t / layer.release, std::max(0.1f, layer.curve));
}

namespace {
// One layer being rendered, a stretch of samples at a time.
class LayerRender {
public:
    LayerRender(const SoundLayer& layer, int sampleRate)
        : _layer(layer), _rate(sampleRate), _length(std::max(1e-6f, layer.attack + layer.hold + layer.release)),
          _first(size_t(std::max(0.0f, layer.delay) * float(sampleRate))),
          _noise(uint32_t(layer.seed) * 2654435761u | 1u) {}

    // Adds the clip's samples [from, from + count) into `out`, which holds that stretch.
    void Add(float* out, size_t from, size_t count) {
        const SoundLayer& layer = _layer;
        for (size_t i = std::max(from, _first); i < from + count && !_done; ++i) {
            const double t = double(i - _first) / _rate;
            const float level = SoundSynth::Envelope(layer, float(t));
            if (level <= 0 && t > layer.attack) {
                _done = true;
                break;
            }
            if ((i - _first) % kControlEvery == 0) {
                const double u = t / _length;
                _pitch = Glide(layer.pitch, u) * (1 + layer.vibratoDepth * std::sin(kCycle * layer.vibratoRate * t));
                if (layer.filter != SoundFilter::None)
                    _filter.Tune(Glide(layer.cutoff, u) *
                                     (1 + layer.wobbleDepth * std::sin(kCycle * layer.wobbleRate * t)),
                                 layer.resonance, _rate);
                _swell = 1 - layer.tremoloDepth * (0.5 - 0.5 * std::cos(kCycle * layer.tremoloRate * t));
            }
            _phase += _pitch / _rate;
            _phase -= std::floor(_phase);
            double s = Wave(layer.wave, _phase, _noise);
            if (layer.filter != SoundFilter::None) s = _filter.Step(layer.filter, s);
            out[i - from] += float(s * level * _swell * layer.gain);
        }
    }

private:
    const SoundLayer& _layer;
    const int _rate;
    const double _length;
    const size_t _first;
    uint32_t _noise;
    Filter _filter;
    double _phase = 0, _pitch = 0, _swell = 1;
    bool _done = false;
};

constexpr size_t kStretch = 4096;
} // namespace

std::vector<uint16_t> SoundSynth::Render(const SoundClip& clip, int sampleRate) {
    const float length = clip.Length();
    const float blend = clip.loop ? std::clamp(clip.crossfade, 0.0f, length / 2) : 0.0f;
    const size_t body = size_t(length * float(sampleRate));
    const size_t tail = size_t(blend * float(sampleRate));
    std::vector<LayerRender> layers;
    layers.reserve(clip.layers.size());
    for (const SoundLayer& layer : clip.layers) layers.emplace_back(layer, sampleRate);
    // Rendered a stretch at a time, straight into halves: the whole clip is never held in
    // floats. Only a loop's start waits in floats for the tail that blends into it.
    std::vector<uint16_t> out(body);
    std::vector<float> start(std::min(tail, body));
    std::array<float, kStretch> stretch{};
    for (size_t from = 0; from < body + tail; from += kStretch) {
        const size_t count = std::min(kStretch, body + tail - from);
        std::fill_n(stretch.begin(), count, 0.0f);
        for (LayerRender& layer : layers) layer.Add(stretch.data(), from, count);
        for (size_t k = 0; k < count; ++k) {
            const size_t i = from + k;
            const float s = stretch[k] * clip.gain;
            if (i < start.size()) {
                start[i] = s;
            } else if (i < body) {
                out[i] = HalfFloat::FromFloat(s);
            } else if (i - body < start.size()) {
                // The rendered tail (what would follow the end) fades into the start, equal
                // power, so the loop's last sample leads into its first as the sound would go on.
                const size_t j = i - body;
                const double x = double(j) / double(tail) * kCycle / 4;
                start[j] = float(start[j] * std::sin(x) + s * std::cos(x));
            }
        }
    }
    for (size_t i = 0; i < start.size(); ++i) out[i] = HalfFloat::FromFloat(start[i]);
    return out;
}

} // namespace Engine
