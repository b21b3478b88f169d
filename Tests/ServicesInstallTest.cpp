/*
 * Checks that installing the local services carries the launch options into the current Runtime,
 * and that two runtimes do not share services or preferences. The Current() accessors answer for
 * whichever Runtime was last made current, so the order of MakeCurrent calls decides what each
 * check sees.
 */
#include "Engine/Core/Runtime.h"
#include "Engine/Device/Device.h"
#include "Engine/Persistence/PreferenceStore.h"
#include "Engine/Random/Random.h"
#include "Engine/Services/LocalAnalyticsService.h"
#include "Engine/Services/LocalServices.h"
#include "Engine/Services/LocalVibrationService.h"
#include "Engine/Services/RecordingVibrationService.h"
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

TEST(ServicesInstall, WiresTheCommandLineIntoTheRuntime) {
    std::string pattern = (fs::temp_directory_path() / "skysalvo-install-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data());
    {
        // The inner scope destroys the Runtime before its data directory is removed.
        Engine::Runtime rt;
        rt.MakeCurrent();
        Engine::LocalServices::Install(rt, {.dataDirectory = dir, .seed = 12345, .language = 30, .debug = true});
        EXPECT_EQ(Engine::Random::MasterSeed(), 12345u);
        EXPECT_EQ(Engine::Device::Current().SystemLanguageNumber(), 30);
        EXPECT_TRUE(Engine::Device::Current().IsDebugBuild());
        EXPECT_EQ(Engine::PreferenceStore::Current().File(), dir / "preferences.json");
        auto* analytics = dynamic_cast<Engine::LocalAnalyticsService*>(&Engine::AnalyticsService::Current());
        // The cast gives null for another kind of service, and the next check dereferences it, so
        // the test must stop here.
        ASSERT_TRUE(analytics);
        EXPECT_EQ(analytics->File(), dir / "analytics.jsonl");
    }
    fs::remove_all(dir);
}

TEST(ServicesInstall, EachRuntimeHasItsOwnServicesAndFallsBackToLocalOnes) {
    Engine::Runtime a, b;
    a.MakeCurrent();
    auto recording = std::make_shared<Engine::RecordingVibrationService>();
    a.SetService<Engine::VibrationService>(recording);
    Engine::VibrationService::Current().Vibrate(100);
    Engine::PreferenceStore::Current().SetInt("level_index", 1);

    // From here Current() means b. It was given no vibration service, so a local one appears, and
    // the preference set under a must not be visible.
    b.MakeCurrent();
    EXPECT_TRUE(dynamic_cast<Engine::LocalVibrationService*>(&Engine::VibrationService::Current()));
    EXPECT_FALSE(Engine::PreferenceStore::Current().HasKey("level_index"));
    EXPECT_EQ(recording->vibrations, std::vector<int64_t>{100});
}

} // namespace
