#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

class Runtime;

// What the app knows when it starts: the command line's data directory, seed, language and
// debug flag, and where the assets are.
struct LocalServicesOptions {
    std::optional<std::filesystem::path> dataDirectory; // none: preferences in memory, no analytics file
    std::optional<uint64_t> seed;                       // none: from entropy
    std::optional<int> language;                        // none: from the locale
    std::string languageCode; // a shipped language shown for this launch, before the stored choice
    bool debug = false;
    std::optional<std::filesystem::path> assetsRoot; // none: the default Assets/
};

// Gives a runtime its persistent state and the services that work on this machine: preferences
// in <data>/preferences.json, analytics in <data>/analytics.jsonl, local adverts (with the frame
// system that closes their overlay on time) and local vibration.
//
// The shown language: the launch's own (languageCode, or the language number given), else the
// stored LANGUAGE choice, else the system language's. A damaged table throws TranslationError.
class LocalServices {
public:
    static void Install(Runtime& runtime, const LocalServicesOptions& options);

    static constexpr const char* preferencesFile = "preferences.json";
    static constexpr const char* analyticsFile = "analytics.jsonl";
};

} // namespace Engine
