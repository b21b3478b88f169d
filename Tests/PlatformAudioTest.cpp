// The sound path through a real SDL audio device: SDL's dummy driver plays to nowhere, on its
// own thread, exactly as a sound card would pull samples.
#include "App/AppMain.h"
#include "App/InputScriptFeeder.h"
#include "Engine/Assets/AssetLibrary.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Audio/SoundClip.h"
#include "Engine/Core/Runtime.h"
#include "Platform/AudioOutput.h"
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

bool WaitFor(const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The first round of a match, played through the real scene: the start tap, the placements,
// the launch, the flight and the blast all reach the mixer on the device's thread.
TEST(PlatformAudio, FirstRoundIsHeardThroughTheDummyDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine::Runtime runtime;
    runtime.MakeCurrent();
    runtime.screen.width = 720;
    runtime.screen.height = 1280;
    auto& assets = runtime.Global<Engine::AssetLibrary>();
    assets.SetRoot(SKYSALVO_SOURCE_ASSETS);
    runtime.SetSceneList(assets.SceneList());
    // The scene starts its ambience while the device may still be opening: the loop waits in the
    // mixer's queue and is heard once it opens.
    auto mixer = std::make_shared<Engine::AudioMixer>();
    Engine::Audio::Install(mixer);
    auto output = Platform::AudioOutput::Open(mixer);
    App::InputScriptFeeder::AddTo(runtime, std::string(SKYSALVO_TESTS_DIR) + "/data/first-round.input");
    runtime.LoadSceneNow(0);
    std::string error;
    output->Wait(error);
    ASSERT_EQ(error, "");
    EXPECT_NE(output->Description().find("dummy"), std::string::npos);

    auto clip = [&](const char* name) { return assets.Load<Engine::SoundClip>(name); };
    auto launch = clip("Launch"), flight = clip("RocketFlight"), bang = clip("ExplosionLand");
    auto tap = clip("Tap"), placed = clip("BuildingPlaced"), ambience = clip("Ambience");
    for (int i = 0; i < 600 && bang->TimesStarted() == 0; ++i) {
        runtime.Frame();
        std::this_thread::sleep_for(std::chrono::microseconds(200)); // let the device's thread keep up
    }
    EXPECT_TRUE(WaitFor([&] { return bang->TimesStarted() >= 1; }));
    EXPECT_GE(launch->TimesStarted(), 1);
    EXPECT_GE(flight->TimesStarted(), 1);
    EXPECT_GE(tap->TimesStarted(), 1);
    EXPECT_EQ(placed->TimesStarted(), 4); // three headquarters and a launcher
    EXPECT_EQ(ambience->TimesStarted(), 1);
    EXPECT_EQ(mixer->Dropped(), 0u);
    output.reset();
}

TEST(PlatformAudio, MissingDeviceIsReportedNotFatal) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto output = Platform::AudioOutput::Open(std::make_shared<Engine::AudioMixer>());
    std::string error;
    output->Wait(error);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(output->Settled(error));
    EXPECT_EQ(output->Description(), "no device");
    unsetenv("SDL_AUDIODRIVER");
}

// The played game, in a window SDL draws offscreen: no sound device (or --mute) is one line of the
// log and a game that runs on as before.
TEST(PlatformAudio, GameWithoutSoundSaysSoOnceAndPlaysOn) {
    struct Case {
        const char* driver;
        bool mute;
        const char* line;
    } cases[] = {{"no-such-driver", false, "Sound: no audio device ("}, {"dummy", true, "Sound: off (--mute)"}};
    const auto data = std::filesystem::temp_directory_path() / ("skysalvo-silent-game-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::vector<std::string> args{"skysalvo", "--frames", "5", "--seed", "1", "--data-dir", data.string()};
        if (c.mute) args.push_back("--mute");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        testing::internal::CaptureStdout();
        const int code = App::Main(int(argv.size()), argv.data());
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, 0) << c.driver;
        size_t lines = 0;
        for (size_t at = out.find("Sound:"); at != std::string::npos; at = out.find("Sound:", at + 1)) ++lines;
        EXPECT_EQ(lines, 1u) << out;
        EXPECT_NE(out.find(c.line), std::string::npos) << out;
    }
    unsetenv("SDL_AUDIODRIVER");
    std::filesystem::remove_all(data);
}

} // namespace
