#include "Engine/Audio/SoundSynth.h"
#include "Engine/Audio/SoundClip.h"
#include <algorithm>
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

void SoundSynth::AddLayer(const SoundLayer& layer, int sampleRate, std::vector<float>& out) {
    const double length = std::max(1e-6f, layer.attack + layer.hold + layer.release);
    const size_t first = size_t(std::max(0.0f, layer.delay) * float(sampleRate));
    uint32_t noise = uint32_t(layer.seed) * 2654435761u | 1u;
    Filter filter;
    double phase = 0, pitch = 0, swell = 1;
    for (size_t i = first; i < out.size(); ++i) {
        const double t = double(i - first) / sampleRate;
        const float level = Envelope(layer, float(t));
        if (level <= 0 && t > layer.attack) break;
        if ((i - first) % kControlEvery == 0) {
            const double u = t / length;
            pitch = Glide(layer.pitch, u) * (1 + layer.vibratoDepth * std::sin(kCycle * layer.vibratoRate * t));
            if (layer.filter != SoundFilter::None)
                filter.Tune(Glide(layer.cutoff, u) * (1 + layer.wobbleDepth * std::sin(kCycle * layer.wobbleRate * t)),
                            layer.resonance, sampleRate);
            swell = 1 - layer.tremoloDepth * (0.5 - 0.5 * std::cos(kCycle * layer.tremoloRate * t));
        }
        phase += pitch / sampleRate;
        phase -= std::floor(phase);
        double s = Wave(layer.wave, phase, noise);
        if (layer.filter != SoundFilter::None) s = filter.Step(layer.filter, s);
        out[i] += float(s * level * swell * layer.gain);
    }
}

std::vector<float> SoundSynth::Render(const SoundClip& clip, int sampleRate) {
    const float length = clip.Length();
    const float blend = clip.loop ? std::clamp(clip.crossfade, 0.0f, length / 2) : 0.0f;
    const size_t body = size_t(length * float(sampleRate));
    const size_t tail = size_t(blend * float(sampleRate));
    std::vector<float> out(body + tail, 0.0f);
    for (const SoundLayer& layer : clip.layers) AddLayer(layer, sampleRate, out);
    for (float& s : out) s *= clip.gain;
    // The rendered tail (what would follow the end) fades into the start, equal power, so the
    // loop's last sample leads into its first as the sound itself would go on.
    for (size_t i = 0; i < tail && i < body; ++i) {
        double x = double(i) / double(tail) * kCycle / 4;
        out[i] = float(out[i] * std::sin(x) + out[body + i] * std::cos(x));
    }
    out.resize(body);
    return out;
}

} // namespace Engine
