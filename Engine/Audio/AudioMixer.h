#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace Engine {

class SoundClip;

// The two volumes a player sets: one-shot effects and taps, and the ambience under them.
enum class SoundBus : uint8_t { Effects, Ambience };
constexpr int soundBusCount = 2;

// Mixes the game's sounds into stereo. The game thread sends requests through a lock-free queue
// and never waits; the audio device's thread calls Render, which reads the queue and mixes the
// voices. A full queue drops the request: a lost sound is better than a stalled frame.
class AudioMixer {
public:
    using VoiceId = uint32_t; // 0: no voice
    static constexpr int maxVoices = 24;
    static constexpr size_t queueSize = 256;
    // Output below this passes untouched; above it, it is rounded off towards 1.
    static constexpr float limiterKnee = 0.8f;

    explicit AudioMixer(int outputRate = 44100);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Game thread. `pitch` plays the clip faster (and higher) or slower; `pan` from -1 (left)
    // to 1 (right), at equal power. The clip is rendered here if it was not yet (or, rendering
    // ahead, on a thread of its own: the voice starts once it is ready), and kept alive for the
    // mixer's life.
    VoiceId Play(const std::shared_ptr<const SoundClip>& clip, float gain = 1, float pitch = 1, bool loop = false,
                 float pan = 0, SoundBus bus = SoundBus::Effects);
    void Stop(VoiceId voice);
    void StopAll();
    // Silence that lets voices run on, so loops are still there when sound comes back.
    // A played window renders new clips off the game thread: a long loop takes tens of
    // milliseconds to synthesise, and no frame should wait for it.
    void SetRenderAhead(bool on) { _renderAhead = on; }
    void SetMuted(bool muted) { _muted.store(muted, std::memory_order_relaxed); }
    bool Muted() const { return _muted.load(std::memory_order_relaxed); }
    // 0..1, followed in small steps like muting, so a dragged slider never clicks.
    void SetBusVolume(SoundBus bus, float volume);
    float BusVolume(SoundBus bus) const { return _busVolume[size_t(bus)].load(std::memory_order_relaxed); }
    // The app in the background: the sound fades out as muting does, then every voice holds where
    // it is (nothing advances) until it comes back, fading in.
    void SetPaused(bool paused) { _paused.store(paused, std::memory_order_relaxed); }
    bool Paused() const { return _paused.load(std::memory_order_relaxed); }
    int OutputRate() const { return _outputRate; }

    // Audio thread: fills `frames` interleaved stereo frames.
    void Render(float* out, int frames);

    // Voices playing after the last Render, and requests dropped because the queue was full.
    int ActiveVoices() const { return _active.load(std::memory_order_relaxed); }
    uint64_t Dropped() const { return _dropped.load(std::memory_order_relaxed); }

private:
    enum class Op : uint8_t { Play, Stop, StopAll };
    struct Command {
        Op op = Op::Play;
        VoiceId id = 0;
        const SoundClip* clip = nullptr;
        float gain = 1, rate = 1, pan = 0;
        bool loop = false;
        SoundBus bus = SoundBus::Effects;
    };
    struct Voice {
        VoiceId id = 0; // 0: free
        const SoundClip* clip = nullptr;
        const uint16_t* samples = nullptr; // half floats
        size_t count = 0;
        double position = 0, rate = 1;
        float left = 1, right = 1, fade = 1,
              fadeStep = 0; // fade: short ramps in (loops) and out (stops), so nothing clicks
        bool loop = false;
        SoundBus bus = SoundBus::Effects;
        uint64_t started = 0;
    };

    bool Push(const Command& c);
    void Apply(const Command& c);
    void Start(const Command& c);
    void StartReady();

    const int _outputRate;
    // The queue: written by the game thread only, read by the audio thread only.
    std::array<Command, queueSize> _queue{};
    std::atomic<size_t> _head{0}, _tail{0};
    // Game thread only.
    VoiceId _nextId = 1;
    std::vector<std::shared_ptr<const SoundClip>> _kept;
    bool _renderAhead = false;
    std::vector<std::thread> _renderers;
    // Audio thread only.
    std::array<Voice, maxVoices> _voices{};
    std::array<Command, maxVoices> _waiting{}; // plays whose clip is still being rendered
    size_t _waitingCount = 0;
    uint64_t _startCounter = 0;
    float _gainNow = 1;                             // follows mute and pause in small steps
    std::array<float, soundBusCount> _busNow{1, 1}; // follow the bus volumes the same way
    std::atomic<bool> _muted{false};
    std::atomic<bool> _paused{false};
    std::array<std::atomic<float>, soundBusCount> _busVolume{1.0f, 1.0f};
    std::atomic<int> _active{0};
    std::atomic<uint64_t> _dropped{0};
};

} // namespace Engine
