#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/HalfFloat.h"
#include "Engine/Audio/SoundClip.h"
#include <algorithm>
#include <cmath>
#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace Engine {

namespace {
constexpr float kStopSeconds = 0.012f;
constexpr float kLoopInSeconds = 0.03f; // a loop may start anywhere in its wave: it comes in gently
constexpr float kGainSeconds = 0.05f;

// A clip rendered ahead yields to the frame's own threads (a software rasteriser's among them):
// a sound that starts a few frames late is better than a frame that waits.
void YieldToTheFrame() {
#ifdef __linux__
    const auto self = id_t(syscall(SYS_gettid)); // this thread alone, on Linux
    setpriority(PRIO_PROCESS, self, std::min(19, getpriority(PRIO_PROCESS, self) + 10));
#endif
}

// Leaves ordinary levels alone and rounds loud moments off instead of clipping them hard.
float SoftClip(float x) {
    constexpr float knee = AudioMixer::limiterKnee, room = 1 - knee;
    const float a = std::abs(x);
    if (a <= knee) return x;
    return std::copysign(knee + room * std::tanh((a - knee) / room), x);
}
} // namespace

AudioMixer::AudioMixer(int outputRate) : _outputRate(std::max(8000, outputRate)) {}

AudioMixer::~AudioMixer() {
    for (auto& t : _renderers) t.join();
}

bool AudioMixer::Push(const Command& c) {
    const size_t head = _head.load(std::memory_order_relaxed);
    const size_t next = (head + 1) % queueSize;
    if (next == _tail.load(std::memory_order_acquire)) {
        _dropped.fetch_add(1, std::memory_order_relaxed);
        return false;
    }
    _queue[head] = c;
    _head.store(next, std::memory_order_release);
    return true;
}

AudioMixer::VoiceId AudioMixer::Play(const std::shared_ptr<const SoundClip>& clip, float gain, float pitch, bool loop,
                                     float pan, SoundBus bus) {
    if (!clip) return 0;
    if (std::find(_kept.begin(), _kept.end(), clip) == _kept.end()) {
        _kept.push_back(clip);
        if (_renderAhead && !clip->Rendered())
            _renderers.emplace_back([clip] {
                YieldToTheFrame();
                clip->Samples();
            });
    }
    if (!_renderAhead) clip->Samples(); // rendered here, never on the audio thread
    const VoiceId id = _nextId++;
    if (_nextId == 0) _nextId = 1;
    const float rate = std::max(0.05f, pitch) * float(SoundClip::sampleRate) / float(_outputRate);
    return Push({Op::Play, id, clip.get(), gain, rate, std::clamp(pan, -1.0f, 1.0f), loop, bus}) ? id : 0;
}

void AudioMixer::SetBusVolume(SoundBus bus, float volume) {
    _busVolume[size_t(bus)].store(std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f,
                                  std::memory_order_relaxed);
}

void AudioMixer::Stop(VoiceId voice) {
    if (voice) Push({Op::Stop, voice});
}

void AudioMixer::StopAll() { Push({Op::StopAll}); }

void AudioMixer::Start(const Command& c) {
    if (!c.clip->Rendered()) { // its renderer is still at work: it starts when the clip is ready
        if (_waitingCount < _waiting.size()) _waiting[_waitingCount++] = c;
        else _dropped.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    const std::vector<uint16_t>& samples = c.clip->Samples(); // already rendered: a plain read
    if (samples.empty()) return;
    // A free voice, else the oldest one-shot, else the oldest of all.
    Voice* slot = nullptr;
    for (Voice& v : _voices)
        if (!v.id) {
            slot = &v;
            break;
        }
    auto older = [](const Voice* a, const Voice& b) { return !a || b.started < a->started; };
    if (!slot)
        for (Voice& v : _voices)
            if (!v.loop && older(slot, v)) slot = &v;
    if (!slot)
        for (Voice& v : _voices)
            if (older(slot, v)) slot = &v;
    // Equal power across the field, the centre at full level on both sides.
    const float angle = (c.pan + 1) * 0.785398163f;
    const float left = std::min(1.0f, std::cos(angle) * 1.41421356f) * c.gain;
    const float right = std::min(1.0f, std::sin(angle) * 1.41421356f) * c.gain;
    const float fadeIn = c.loop ? -1.0f / (kLoopInSeconds * float(_outputRate)) : 0.0f;
    // A negative position is a wait, in the clip's samples, before the voice is heard.
    double wait = 0;
    if (!c.loop && c.clip->spread > 0) {
        const double spread = double(c.clip->spread) * SoundClip::sampleRate;
        for (const Voice& v : _voices)
            if (v.id && v.clip == c.clip && &v != slot) wait = std::max(wait, spread - v.position);
    }
    *slot = Voice{c.id,   c.clip, samples.data(), samples.size(), -wait, c.rate, left, right, c.loop ? 0.0f : 1.0f,
                  fadeIn, c.loop, c.bus,          ++_startCounter};
    c.clip->CountStart();
}

void AudioMixer::Apply(const Command& c) {
    const float step = 1.0f / (kStopSeconds * float(_outputRate));
    switch (c.op) {
    case Op::Play: Start(c); break;
    case Op::Stop:
        for (Voice& v : _voices)
            if (v.id == c.id) v.fadeStep = step;
        for (size_t i = 0; i < _waitingCount; ++i)
            if (_waiting[i].id == c.id) _waiting[i--] = _waiting[--_waitingCount];
        break;
    case Op::StopAll:
        for (Voice& v : _voices)
            if (v.id) v.fadeStep = step;
        _waitingCount = 0;
        break;
    }
}

// Plays held for their clip, in the order they were asked for, once it is rendered.
void AudioMixer::StartReady() {
    size_t kept = 0;
    const size_t count = _waitingCount;
    _waitingCount = 0;
    for (size_t i = 0; i < count; ++i) {
        if (_waiting[i].clip->Rendered()) Start(_waiting[i]);
        else _waiting[kept++] = _waiting[i];
    }
    _waitingCount = kept;
}

void AudioMixer::Render(float* out, int frames) {
    if (_waitingCount) StartReady();
    size_t tail = _tail.load(std::memory_order_relaxed);
    while (tail != _head.load(std::memory_order_acquire)) {
        Apply(_queue[tail]);
        tail = (tail + 1) % queueSize;
        _tail.store(tail, std::memory_order_release);
    }
    std::fill(out, out + size_t(frames) * 2, 0.0f);
    if (Paused() && _gainNow <= 0) return;
    const float target = Muted() || Paused() ? 0.0f : 1.0f;
    const float gainStep = 1.0f / (kGainSeconds * float(_outputRate));
    // A bus moves at most one block's worth of steps per block: voices read its level per frame.
    std::array<float, soundBusCount> busFrom = _busNow, busStep{};
    for (int b = 0; b < soundBusCount; ++b) {
        const float want = BusVolume(SoundBus(b));
        const float reach = std::clamp(want - busFrom[b], -gainStep * float(frames), gainStep * float(frames));
        _busNow[b] = busFrom[b] + reach;
        busStep[b] = frames > 0 ? reach / float(frames) : 0.0f;
    }
    int active = 0;
    for (Voice& v : _voices) {
        if (!v.id) continue;
        const float busStart = busFrom[size_t(v.bus)], busDelta = busStep[size_t(v.bus)];
        for (int f = 0; f < frames; ++f) {
            if (v.position < 0) {
                v.position = std::min(0.0, v.position + v.rate);
                continue;
            }
            if (v.position >= double(v.count)) {
                if (!v.loop) break;
                v.position -= double(v.count);
            }
            const size_t i = size_t(v.position);
            const float frac = float(v.position - double(i));
            const float here = HalfFloat::ToFloat(v.samples[i]);
            const float next = i + 1 < v.count ? HalfFloat::ToFloat(v.samples[i + 1])
                                               : (v.loop ? HalfFloat::ToFloat(v.samples[0]) : 0.0f);
            const float s = (here + (next - here) * frac) * v.fade * (busStart + busDelta * float(f + 1));
            out[2 * f] += s * v.left;
            out[2 * f + 1] += s * v.right;
            v.position += v.rate;
            if (v.fadeStep > 0 && (v.fade -= v.fadeStep) <= 0) {
                v.fade = 0;
                break;
            }
            if (v.fadeStep < 0 && (v.fade -= v.fadeStep) >= 1) {
                v.fade = 1;
                v.fadeStep = 0;
            }
        }
        if ((!v.loop && v.position >= double(v.count)) || (v.fadeStep > 0 && v.fade <= 0)) v = Voice{};
        else ++active;
    }
    for (int f = 0; f < frames; ++f) {
        _gainNow += std::clamp(target - _gainNow, -gainStep, gainStep);
        out[2 * f] = SoftClip(out[2 * f] * _gainNow);
        out[2 * f + 1] = SoftClip(out[2 * f + 1] * _gainNow);
    }
    _active.store(active, std::memory_order_relaxed);
}

} // namespace Engine
