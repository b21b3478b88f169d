/*
 * Checks how the device finds its language and debug state, and how vibration falls back to a
 * screen shake. Locale strings are first mapped to language numbers in a table of cases, then the
 * same mapping is reached through environment variables that a guard restores. The vibration test
 * steps a fixed clock frame by frame, so the fading of the shake can be computed by hand.
 */
#include "Engine/Core/Runtime.h"
#include "Engine/Device/Device.h"
#include "Engine/Services/LocalVibrationService.h"
#include <cctype>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using Engine::Device;
using Engine::SystemLanguage;

namespace {

struct LocaleCase {
    const char* locale;
    int number;
};
// Cases print by name in test names and failures, not as raw bytes.
void PrintTo(const LocaleCase& c, std::ostream* out) { *out << c.locale; }

class ServicesLanguageTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(ServicesLanguageTest, LocaleMapsToTheLanguageNumber) {
    EXPECT_EQ(int(Device::LanguageFromLocale(GetParam().locale)), GetParam().number) << GetParam().locale;
}

// Encoding, modifier and letter case do not change the number, and the region matters for Chinese:
// zh alone gives 6, CN and SG 40, TW, HK and Hant 41. 43 is the answer when no language is
// recognised; "eng" belongs there because its first two letters alone must not match English.
INSTANTIATE_TEST_SUITE_P(
    Locales, ServicesLanguageTest,
    ::testing::Values(LocaleCase{"de_DE.UTF-8", 15}, LocaleCase{"en_US.UTF-8", 10}, LocaleCase{"en_GB", 10},
                      LocaleCase{"EN_us", 10}, LocaleCase{"ru_RU.KOI8-R", 30}, LocaleCase{"fr.UTF-8", 14},
                      LocaleCase{"de-AT", 15}, LocaleCase{"af_ZA", 0}, LocaleCase{"ar_EG", 1}, LocaleCase{"eu_ES", 2},
                      LocaleCase{"pt_BR.UTF-8", 28}, LocaleCase{"nb_NO.UTF-8", 26}, LocaleCase{"nn_NO", 26},
                      LocaleCase{"sr_RS@latin", 31}, LocaleCase{"hr_HR", 31}, LocaleCase{"he_IL", 17},
                      LocaleCase{"iw_IL", 17}, LocaleCase{"uk_UA", 38}, LocaleCase{"vi_VN", 39},
                      LocaleCase{"hi_IN", 42}, LocaleCase{"zh_CN.UTF-8", 40}, LocaleCase{"zh_SG", 40},
                      LocaleCase{"zh_TW.Big5", 41}, LocaleCase{"zh_HK", 41}, LocaleCase{"zh-Hant", 41},
                      LocaleCase{"zh", 6}, LocaleCase{"C", 43}, LocaleCase{"C.UTF-8", 43}, LocaleCase{"POSIX", 43},
                      LocaleCase{"", 43}, LocaleCase{"xx_YY", 43}, LocaleCase{"eng", 43}),
    [](const ::testing::TestParamInfo<LocaleCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names and needs them
        // unique. The index keeps them unique and the rest is replaced, so the first case becomes
        // "0_de_DE_UTF_8".
        std::string name = std::to_string(info.index) + "_";
        for (const char* c = info.param.locale; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// Sets environment variables for one test and puts them back afterwards.
class EnvironmentGuard {
public:
    // Values are copied into strings because a later setenv may invalidate the pointer from
    // getenv. nullopt keeps "not set" apart from "set but empty".
    EnvironmentGuard() {
        for (const char* n : names)
            if (const char* v = std::getenv(n)) saved.emplace_back(n, v);
            else saved.emplace_back(n, std::nullopt);
    }
    ~EnvironmentGuard() {
        // A variable that was not set must be removed again, since setting it to an empty string
        // would be a different state.
        for (auto& [n, v] : saved) v ? setenv(n, v->c_str(), 1) : unsetenv(n);
    }
    static constexpr const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

TEST(ServicesDevice, LanguageComesFromTheEnvironmentUnlessOverridden) {
    EnvironmentGuard guard;
    Engine::Runtime rt;
    rt.MakeCurrent();
    // Both of these outrank LANG, so values from the machine running the test would otherwise win.
    // Each step below sets a stronger variable, and the answer changes at once, so it is read anew
    // on each call.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "ru_RU.UTF-8", 1);
    EXPECT_EQ(Device::Current().SystemLanguageNumber(), 30);
    setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    EXPECT_EQ(Device::Current().SystemLanguageNumber(), 14);
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(Device::Current().SystemLanguageNumber(), 15);
    setenv("LC_ALL", "", 1); // empty counts as not set
    EXPECT_EQ(Device::Current().SystemLanguageNumber(), 14);
    Device::Current().OverrideLanguage(10);
    EXPECT_EQ(Device::Current().SystemLanguageNumber(), 10);
}

TEST(ServicesDevice, DebugFlagMakesADebugBuild) {
    Engine::Runtime rt;
    rt.MakeCurrent();
#ifndef SKYSALVO_DEBUG_BUILD
    EXPECT_FALSE(Device::Current().IsDebugBuild());
#endif
    Device::Current().SetDebugFlag(true);
    EXPECT_TRUE(Device::Current().IsDebugBuild());
}

TEST(ServicesVibration, HapticsWhenTheDeviceHasThemElseAScreenShake) {
    Engine::Runtime rt;
    rt.MakeCurrent();
    rt.log.Capture(true);
    // Each frame lasts 0.05 s, so a 150 ms shake takes three. Strength is the share of time left:
    // 0.10 / 0.15 = 2/3 after one frame and 0 after the third.
    rt.SetClock(std::make_unique<Engine::FixedClock>(0.05));
    Engine::LocalVibrationService vibration(rt);
    vibration.Vibrate(150);
    EXPECT_DOUBLE_EQ(vibration.ShakeSecondsRemaining(), 0.15);
    EXPECT_FLOAT_EQ(vibration.ShakeStrength(), 1);
    rt.Frame();
    EXPECT_NEAR(vibration.ShakeStrength(), 2.0 / 3.0, 1e-6);
    rt.Frame();
    rt.Frame();
    EXPECT_FLOAT_EQ(vibration.ShakeStrength(), 0);

    std::vector<int64_t> played;
    // Returning true tells the service that the haptics played, so it must not start a shake as
    // well.
    vibration.SetHapticsHook([&](int64_t ms) {
        played.push_back(ms);
        return true;
    });
    vibration.Vibrate(700);
    EXPECT_EQ(played, std::vector<int64_t>{700});
    EXPECT_FLOAT_EQ(vibration.ShakeStrength(), 0);
    EXPECT_EQ(rt.log.Captured(),
              (std::vector<std::string>{"Vibration: 150 ms (screen shake)", "Vibration: 700 ms (haptics)"}));
}

} // namespace
