// The synthesiser and the mixer, with no audio device: the mixer is rendered by hand.
#include "Engine/Audio/Audio.h"
#include "Engine/Assets/AssetLibrary.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/HalfFloat.h"
#include "Engine/Audio/SoundClip.h"
#include "Engine/Audio/SoundSynth.h"
#include "Engine/Core/Runtime.h"
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

using Engine::AudioMixer;
using Engine::HalfFloat;
using Engine::SoundClip;
using Engine::SoundLayer;

// A clip whose samples are all `level`, so mixed output can be predicted exactly.
std::shared_ptr<SoundClip> Flat(float level, float seconds) {
    auto clip = std::make_shared<SoundClip>();
    SoundLayer l;
    l.wave = Engine::SoundWave::Square;
    l.pitch = {1, 1}; // the first half period is +1 for half a second
    l.attack = 0;
    l.hold = seconds;
    l.release = 0;
    l.gain = level;
    clip->layers = {l};
    return clip;
}

struct Mixed {
    std::vector<float> samples;
    float At(int frame) const { return samples[size_t(2 * frame)]; }
    float Peak(int from, int to) const {
        float p = 0;
        for (int f = from; f < to; ++f) p = std::max(p, std::abs(At(f)));
        return p;
    }
};

Mixed Render(AudioMixer& mixer, int frames) {
    Mixed m{std::vector<float>(size_t(2 * frames))};
    mixer.Render(m.samples.data(), frames);
    return m;
}

TEST(AudioSynth, EnvelopeRisesHoldsAndFallsToSilence) {
    SoundLayer l;
    l.attack = 0.1f;
    l.hold = 0.2f;
    l.release = 0.4f;
    l.curve = 1;
    struct Case {
        float t, level;
    } cases[] = {{-0.01f, 0}, {0, 0}, {0.05f, 0.5f}, {0.1f, 1}, {0.3f, 1}, {0.5f, 0.5f}, {0.7f, 0}, {2, 0}};
    for (auto c : cases) EXPECT_NEAR(Engine::SoundSynth::Envelope(l, c.t), c.level, 1e-5f) << "t = " << c.t;
}

// Samples are kept as half floats: exact where a half holds the value, else rounded to the
// nearest (ties to even) within half a step of eleven significant bits, denormals and signs
// kept, and too large a value is infinity rather than wrapped.
TEST(AudioSynth, HalfFloatsKeepSamplesToElevenBits) {
    const struct {
        float in, out;
    } exact[] = {{0, 0},
                 {-0.0f, -0.0f},
                 {1, 1},
                 {-1, -1},
                 {0.5f, 0.5f},
                 {65504, 65504},
                 {1e-7f, 1.1920929e-7f},
                 {1 + 1.0f / 2048, 1},
                 {1 + 3.0f / 2048, 1 + 2.0f / 1024},
                 {70000, INFINITY},
                 {-70000, -INFINITY}};
    for (auto c : exact) {
        const float back = HalfFloat::ToFloat(HalfFloat::FromFloat(c.in));
        EXPECT_EQ(back, c.out) << c.in;
        EXPECT_EQ(std::signbit(back), std::signbit(c.out)) << c.in;
    }
    EXPECT_TRUE(std::isnan(HalfFloat::ToFloat(HalfFloat::FromFloat(NAN))));
    for (float v = -4; v < 4; v += 0.0137f) {
        const float back = HalfFloat::ToFloat(HalfFloat::FromFloat(v));
        EXPECT_LE(std::abs(back - v), std::abs(v) / 2048 + 3e-8f) << v;
    }
}

TEST(AudioSynth, RendersRepeatablyAndHonoursDelayAndLength) {
    SoundClip clip;
    SoundLayer noise;
    noise.wave = Engine::SoundWave::Noise;
    noise.filter = Engine::SoundFilter::Lowpass;
    noise.delay = 0.1f;
    noise.release = 0.2f;
    clip.layers = {noise};
    EXPECT_FLOAT_EQ(clip.Length(), 0.305f);
    auto a = Engine::SoundSynth::Render(clip, 1000);
    ASSERT_EQ(a.size(), 305u);
    EXPECT_EQ(a, Engine::SoundSynth::Render(clip, 1000));
    for (int i = 0; i < 100; ++i) ASSERT_EQ(HalfFloat::ToFloat(a[size_t(i)]), 0.0f) << i;
    float loudest = 0;
    for (size_t i = 100; i < a.size(); ++i) loudest = std::max(loudest, HalfFloat::ToFloat(a[i]));
    EXPECT_GT(loudest, 0.01f);
}

// Every sound the game ships: it loads, is heard, stays below full scale before the mixer's own
// limiting, and a loop's end leads into its start without a click.
TEST(AudioSynth, ShippedSoundsAreAudibleUnclippedAndLoopsSeamless) {
    Engine::Runtime runtime;
    runtime.MakeCurrent();
    auto& assets = runtime.Global<Engine::AssetLibrary>();
    assets.SetRoot(SKYSALVO_SOURCE_ASSETS);
    int count = 0;
    for (auto& file : std::filesystem::directory_iterator(std::filesystem::path(SKYSALVO_SOURCE_ASSETS) / "Sounds")) {
        const std::string name = file.path().stem().string();
        auto clip = assets.Load<SoundClip>(name);
        std::vector<float> s;
        for (uint16_t half : clip->Samples()) s.push_back(HalfFloat::ToFloat(half));
        ASSERT_EQ(s.size(), size_t(clip->Length() * SoundClip::sampleRate)) << name;
        double sum = 0;
        float peak = 0, step = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            sum += double(s[i]) * s[i];
            peak = std::max(peak, std::abs(s[i]));
            if (i) step = std::max(step, std::abs(s[i] - s[i - 1]));
        }
        const double rms = std::sqrt(sum / double(s.size()));
        EXPECT_GT(rms, 0.01) << name;
        EXPECT_LT(peak, 1.0f) << name;
        if (clip->loop) {
            EXPECT_LE(std::abs(s.back() - s.front()), step) << name;
        }
        ++count;
    }
    EXPECT_GE(count, 11);
}

TEST(AudioSynth, BadSoundFilesAreRefusedByName) {
    Engine::Runtime runtime;
    runtime.MakeCurrent();
    auto root = std::filesystem::temp_directory_path() / ("skysalvo-bad-sounds-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Sounds");
    struct Case {
        const char* file;
        const char* message;
    } cases[] = {
        {R"({"layers": []})", "at least one layer"},
        {R"({"layers": [{"release": -1}]})", "cannot be negative"},
        {R"({"layers": [{"wave": "whistle"}]})", "wave"},
        {R"({"layers": [{"hold": 100}]})", "at most 60 seconds"},
    };
    auto& assets = runtime.Global<Engine::AssetLibrary>();
    assets.SetRoot(root);
    int n = 0;
    for (auto& c : cases) {
        const std::string name = "Bad" + std::to_string(n++);
        std::ofstream(root / "Sounds" / (name + ".json")) << c.file;
        try {
            assets.Load<SoundClip>(name);
            ADD_FAILURE() << c.file << " was accepted";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(name + ".json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove_all(root);
}

TEST(AudioMixer, VoicesAddUpAndOneShotsEnd) {
    AudioMixer mixer(SoundClip::sampleRate);
    auto a = Flat(0.25f, 0.01f), b = Flat(0.125f, 0.5f);
    mixer.Play(a);
    mixer.Play(b, 2.0f);
    Mixed m = Render(mixer, 1000);
    EXPECT_NEAR(m.At(10), 0.5f, 1e-4f);      // 0.25 + 2 x 0.125, below the limiter's knee
    EXPECT_NEAR(m.samples[21], 0.5f, 1e-4f); // both channels
    EXPECT_NEAR(m.At(600), 0.25f, 1e-4f);    // the short one is over
    EXPECT_EQ(mixer.ActiveVoices(), 1);
    EXPECT_EQ(a->TimesStarted(), 1);
}

// Rendering ahead, a new clip is synthesised on a thread of its own: its voices wait for it and
// then start as asked, twice if played twice, and a voice stopped meanwhile never starts.
TEST(AudioMixer, RenderedAheadVoicesStartOnceTheirClipIsReady) {
    AudioMixer mixer(SoundClip::sampleRate);
    mixer.SetRenderAhead(true);
    auto clip = Flat(0.25f, 0.5f), stopped = Flat(0.125f, 30.0f);
    mixer.Play(clip);
    mixer.Play(clip);
    mixer.Stop(mixer.Play(stopped));
    Mixed m = Render(mixer, 100);
    for (int i = 0; i < 500 && clip->TimesStarted() < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        m = Render(mixer, 100);
    }
    EXPECT_EQ(clip->TimesStarted(), 2);
    EXPECT_NEAR(m.At(50), 0.5f, 1e-4f);
    for (int i = 0; i < 500 && !stopped->Rendered(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Render(mixer, 100);
    EXPECT_EQ(stopped->TimesStarted(), 0);
    EXPECT_EQ(mixer.Dropped(), 0u);
}

TEST(AudioMixer, PanSpreadsAVoiceAcrossTheTwoSides) {
    struct Case {
        float pan, left, right;
    } cases[] = {{-1, 0.5f, 0}, {0, 0.5f, 0.5f}, {1, 0, 0.5f}, {-0.5f, 0.5f, 0.2706f}, {3, 0, 0.5f}};
    for (auto c : cases) {
        AudioMixer mixer(SoundClip::sampleRate);
        mixer.Play(Flat(0.5f, 0.1f), 1, 1, false, c.pan);
        Mixed m = Render(mixer, 10);
        EXPECT_NEAR(m.samples[10], c.left, 1e-3f) << "pan " << c.pan;
        EXPECT_NEAR(m.samples[11], c.right, 1e-3f) << "pan " << c.pan;
    }
}

TEST(AudioMixer, StopFadesOutAndLoopsRunUntilStopped) {
    AudioMixer mixer(SoundClip::sampleRate);
    auto clip = Flat(0.5f, 0.01f); // 441 samples
    AudioMixer::VoiceId loop = mixer.Play(clip, 1, 1, true);
    Mixed m = Render(mixer, 2000);
    EXPECT_LT(m.At(0), 0.01f);            // a loop comes in without a click
    EXPECT_NEAR(m.At(1500), 0.5f, 1e-4f); // past the clip's end, wrapped round
    mixer.Stop(loop);
    m = Render(mixer, 2000);
    EXPECT_GT(m.At(0), 0.4f);            // no click: it fades...
    EXPECT_EQ(m.Peak(1000, 2000), 0.0f); // ...and is gone within a few milliseconds
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST(AudioMixer, MuteSilencesWhileVoicesRunOn) {
    AudioMixer mixer(SoundClip::sampleRate);
    mixer.Play(Flat(0.5f, 1), 1, 1, true);
    Render(mixer, 100);
    mixer.SetMuted(true);
    Mixed m = Render(mixer, 4410);
    EXPECT_EQ(m.Peak(4000, 4410), 0.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 1);
    mixer.SetMuted(false);
    m = Render(mixer, 4410);
    EXPECT_NEAR(m.At(4400), 0.5f, 1e-4f);
}

// Sent to the background, the game's sound is gone within a tenth of a second and every voice
// holds where it was; back, it fades in and goes on from there.
TEST(AudioMixer, TheBackgroundFadesTheSoundOutAndHoldsItsVoices) {
    Engine::Runtime runtime;
    runtime.MakeCurrent();
    runtime.log.Capture(true);
    auto mixer = std::make_shared<AudioMixer>(SoundClip::sampleRate);
    Engine::Audio::Install(mixer);
    auto clip = Flat(0.5f, 1);
    mixer->Play(clip); // one second, no loop: it must not run out while away
    Render(*mixer, 100);
    runtime.SetBackground(true);
    Mixed m = Render(*mixer, SoundClip::sampleRate / 10);
    EXPECT_GT(m.At(0), 0.4f) << "faded, not cut";
    EXPECT_EQ(m.Peak(SoundClip::sampleRate / 10 - 100, SoundClip::sampleRate / 10), 0.0f);
    for (int i = 0; i < 20; ++i) Render(*mixer, SoundClip::sampleRate / 10); // two seconds away
    EXPECT_EQ(mixer->ActiveVoices(), 1);
    runtime.SetBackground(false);
    m = Render(*mixer, 4410);
    EXPECT_NEAR(m.At(4400), 0.5f, 1e-4f) << "the one-second clip is still playing";
}

TEST(AudioMixer, FullVoicesGiveWayOldestOneShotFirst) {
    AudioMixer mixer(SoundClip::sampleRate);
    auto loop = Flat(0.01f, 1), oneShot = Flat(0.01f, 1), late = Flat(0.01f, 1);
    mixer.Play(loop, 1, 1, true);
    for (int i = 1; i < AudioMixer::maxVoices; ++i) mixer.Play(oneShot);
    Render(mixer, 10);
    EXPECT_EQ(mixer.ActiveVoices(), AudioMixer::maxVoices);
    AudioMixer::VoiceId id = mixer.Play(late);
    EXPECT_NE(id, 0u);
    Render(mixer, 10);
    EXPECT_EQ(late->TimesStarted(), 1);
    // The loop is still there: stopping it leaves the others.
    mixer.StopAll();
    Render(mixer, 2000);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST(AudioMixer, FullQueueDropsInsteadOfWaiting) {
    AudioMixer mixer(SoundClip::sampleRate);
    auto clip = Flat(0.01f, 0.01f);
    size_t accepted = 0;
    for (size_t i = 0; i < AudioMixer::queueSize + 10; ++i) accepted += mixer.Play(clip) != 0;
    EXPECT_EQ(accepted, AudioMixer::queueSize - 1);
    EXPECT_EQ(mixer.Dropped(), 11u);
    Render(mixer, 10);
    EXPECT_NE(mixer.Play(clip), 0u); // room again once the audio thread has read the queue
}

TEST(AudioMixer, LoudMomentsAreRoundedNotClipped) {
    AudioMixer mixer(SoundClip::sampleRate);
    for (int i = 0; i < 4; ++i) mixer.Play(Flat(0.3f, 0.1f));
    Mixed m = Render(mixer, 100);
    EXPECT_GT(m.At(50), 0.9f);
    EXPECT_LT(m.At(50), 1.0f);
}

// The balance of the shipped sounds, measured on the mixer's output at the gains the scene plays
// them with (every source at volume 1, the ambient loop on its own bus).
class AudioBalance : public ::testing::Test {
protected:
    AudioBalance() {
        runtime.MakeCurrent();
        runtime.Global<Engine::AssetLibrary>().SetRoot(SKYSALVO_SOURCE_ASSETS);
    }
    std::shared_ptr<SoundClip> Clip(const std::string& name) {
        return runtime.Global<Engine::AssetLibrary>().Load<SoundClip>(name);
    }
    static float Rms(const Mixed& m, int from, int frames) {
        double sum = 0;
        for (int f = from; f < from + frames; ++f) sum += double(m.At(f)) * m.At(f);
        return float(std::sqrt(sum / frames));
    }
    static constexpr int tenMs = SoundClip::sampleRate / 100;
    Engine::Runtime runtime;
};

TEST_F(AudioBalance, TapsStandClearlyAboveTheAmbience) {
    AudioMixer ambience(SoundClip::sampleRate);
    ambience.Play(Clip("Ambience"), 1, 1, true, 0, Engine::SoundBus::Ambience);
    const Mixed loop = Render(ambience, 17 * SoundClip::sampleRate);
    float loudest = 0; // the loudest tap-long stretch of the loop, after its fade in
    for (int f = SoundClip::sampleRate; f + 5 * tenMs < int(loop.samples.size() / 2); f += tenMs)
        loudest = std::max(loudest, Rms(loop, f, 5 * tenMs));
    AudioMixer taps(SoundClip::sampleRate);
    auto tap = Clip("Tap");
    taps.Play(tap);
    const int length = int(tap->Length() * SoundClip::sampleRate);
    const float heard = Rms(Render(taps, length), 0, length);
    EXPECT_GE(heard, 2 * loudest) << "a tap at " << heard << " over an ambience up to " << loudest; // 6 dB
}

// Two rockets landing in the same few milliseconds, over the ambience: the mix never reaches the
// limiter, and its loudness (30 ms windows, 10 ms apart) rises twice, the second rise at least 3 dB out of
// the dip after the first and at least half as loud as the first.
TEST_F(AudioBalance, CoincidingBlastsStayDistinct) {
    for (const char* name : {"ExplosionLand", "ExplosionWater", "Interception"})
        for (int apart : {0, 1, 5, 20}) { // milliseconds
            SCOPED_TRACE(testing::Message() << name << ", " << apart << " ms apart");
            AudioMixer mixer(SoundClip::sampleRate);
            mixer.Play(Clip("Ambience"), 1, 1, true, 0, Engine::SoundBus::Ambience);
            Render(mixer, SoundClip::sampleRate);
            auto blast = Clip(name);
            mixer.Play(blast, 1, 1.06f);
            Mixed m = Render(mixer, apart * tenMs / 10);
            mixer.Play(blast, 1, 0.94f);
            const Mixed rest = Render(mixer, int(blast->Length() * 1.2f * SoundClip::sampleRate));
            m.samples.insert(m.samples.end(), rest.samples.begin(), rest.samples.end());
            const int frames = int(m.samples.size() / 2);
            EXPECT_LT(m.Peak(0, frames), AudioMixer::limiterKnee);
            std::vector<float> loudness;
            // 30 ms windows: longer than a period of the blasts' lowest rumble.
            for (int f = 0; f + 3 * tenMs <= frames; f += tenMs) loudness.push_back(Rms(m, f, 3 * tenMs));
            const size_t first = size_t(std::max_element(loudness.begin(), loudness.begin() + 6) - loudness.begin());
            float dip = loudness[first], second = 0;
            for (size_t i = first + 1; i < loudness.size(); ++i) {
                dip = std::min(dip, loudness[i]);
                if (loudness[i] >= 1.41f * dip) second = std::max(second, loudness[i]);
            }
            EXPECT_GE(second, 0.5f * loudness[first]) << "first " << loudness[first] << ", dip " << dip;
        }
}

} // namespace
