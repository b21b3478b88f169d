#pragma once
#include "Engine/Device/SystemLanguage.h"
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// What the game asks about the machine it runs on. One per runtime: Device::Current().
class Device {
public:
    static Device& Current();

    // The system language number: the override when set, otherwise from the locale environment.
    int SystemLanguageNumber() const;
    void OverrideLanguage(std::optional<int> number) { _languageOverride = number; }

    // A debug build (compiled with SKYSALVO_DEBUG_BUILD) or a run with --debug.
    bool IsDebugBuild() const;
    void SetDebugFlag(bool on) { _debugFlag = on; }

    // "de_DE.UTF-8" -> German; "C", "" or an unknown language -> Unknown.
    static SystemLanguage LanguageFromLocale(std::string_view locale);
    // LC_ALL, then LC_MESSAGES, then LANG: the first one set and not empty.
    static std::string LocaleFromEnvironment();

private:
    std::optional<int> _languageOverride;
    bool _debugFlag = false;
};

} // namespace Engine
