// The sound path through a real SDL audio device: SDL's dummy driver plays to nowhere, on its
// own thread, exactly as a sound card would pull samples.
#include "Engine/Assets/AssetLibrary.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Audio/SoundSource.h"
#include "Engine/Core/Runtime.h"
#include "Platform/AudioOutput.h"
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace {

bool WaitFor(const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(PlatformAudio, DummyDeviceMixesWhatTheGamePlays) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine::Runtime runtime;
    runtime.MakeCurrent();
    auto& assets = runtime.Global<Engine::AssetLibrary>();
    assets.SetRoot(SKYSALVO_SOURCE_ASSETS);
    auto mixer = std::make_shared<Engine::AudioMixer>();
    std::string error;
    auto output = Platform::AudioOutput::Open(mixer, error);
    ASSERT_NE(output, nullptr) << error;
    EXPECT_NE(output->Description().find("dummy"), std::string::npos);
    Engine::Audio::Install(mixer);

    auto launch = assets.Load<Engine::SoundClip>("Launch");
    auto bang = assets.Load<Engine::SoundClip>("ExplosionLand");
    Engine::SoundSource::PlayClip(launch, 1, 0);
    Engine::SoundSource::PlayClip(bang, 1, 0);
    EXPECT_TRUE(WaitFor([&] { return launch->TimesStarted() == 1 && bang->TimesStarted() == 1; }));
    EXPECT_TRUE(WaitFor([&] { return mixer->ActiveVoices() == 0; })); // both played to their end
    output.reset();
}

TEST(PlatformAudio, MissingDeviceIsReportedNotFatal) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string error;
    auto output = Platform::AudioOutput::Open(std::make_shared<Engine::AudioMixer>(), error);
    EXPECT_EQ(output, nullptr);
    EXPECT_FALSE(error.empty());
    unsetenv("SDL_AUDIODRIVER");
}

} // namespace
