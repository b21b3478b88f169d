#include "Engine/Assets/AssetLibrary.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/SoundClip.h"
#include "Engine/Audio/SoundSynth.h"
#include "Engine/Core/Runtime.h"
#include <benchmark/benchmark.h>
#include <vector>

using namespace Engine;

namespace {

// One device buffer (1024 frames, about 23 ms) with N voices playing, the ambient loop among
// them: the work the audio thread does per callback.
void MixBuffer(benchmark::State& state) {
    Runtime rt;
    rt.MakeCurrent();
    auto& assets = rt.Global<AssetLibrary>();
    assets.SetRoot(SKYSALVO_SOURCE_ASSETS);
    AudioMixer mixer;
    auto ambience = assets.Load<SoundClip>("Ambience");
    auto bang = assets.Load<SoundClip>("ExplosionLand");
    mixer.Play(ambience, 1, 1, true);
    for (int i = 1; i < state.range(0); ++i) mixer.Play(bang, 0.5f, 1 + 0.01f * float(i), true);
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        mixer.Render(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(MixBuffer)->Arg(1)->Arg(8)->Arg(AudioMixer::maxVoices);

// Rendering a shipped sound from its description: paid once per clip, on its first play.
void SynthesiseClip(benchmark::State& state, const char* name) {
    Runtime rt;
    rt.MakeCurrent();
    auto& assets = rt.Global<AssetLibrary>();
    assets.SetRoot(SKYSALVO_SOURCE_ASSETS);
    auto clip = assets.Load<SoundClip>(name);
    for (auto _ : state) benchmark::DoNotOptimize(SoundSynth::Render(*clip, SoundClip::sampleRate));
}
BENCHMARK_CAPTURE(SynthesiseClip, launch, "Launch")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SynthesiseClip, ambience, "Ambience")->Unit(benchmark::kMillisecond);

} // namespace
