/*
 * Prepares a runtime from the launch options: assets root, language, debug flag, random seed and
 * preferences first, then the advert, analytics and vibration services. The order matters: the
 * translations take their root from the text resources after an override has been applied, and the
 * language choice reads a stored preference, so the store is opened before it. The steps that act
 * on the current runtime run between making this one current and putting the previous one back.
 */
#include "Engine/Services/LocalServices.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/Device.h"
#include "Engine/Persistence/PreferenceStore.h"
#include "Engine/Random/Random.h"
#include "Engine/Resources/TextResources.h"
#include "Engine/Resources/Translations.h"
#include "Engine/Services/LocalAdvertService.h"
#include "Engine/Services/LocalAnalyticsService.h"
#include "Engine/Services/LocalVibrationService.h"
#include <fmt/format.h>

namespace Engine {

namespace {
// Lets the advert overlay close on time even when nobody asks the service anything.
class AdvertTicker : public FrameSystem {
public:
    explicit AdvertTicker(std::shared_ptr<LocalAdvertService> adverts) : _adverts(std::move(adverts)) {}
    void BeforeInput() override { _adverts->Update(); }

private:
    // Shared with the runtime's service slot, so the object stays alive for this system even when
    // another advert service is installed later.
    std::shared_ptr<LocalAdvertService> _adverts;
};

// Needs the target runtime to be current, since the stored choice is read through
// PreferenceStore::Current(). An unknown code from the launch options throws, while an unknown
// stored code only logs a warning and falls through to the system language.
std::string ShownLanguage(Translations& translations, const LocalServicesOptions& options, const Device& device) {
    if (!options.languageCode.empty()) {
        if (!translations.Find(options.languageCode)) {
            std::string shipped;
            for (const auto& language : translations.Languages())
                shipped += (shipped.empty() ? "" : ", ") + language.code;
            throw TranslationError(
                fmt::format("--language: no language \"{}\" is shipped (there are {})", options.languageCode, shipped));
        }
        return options.languageCode;
    }
    if (options.language) return translations.ForSystemLanguage(*options.language).code;
    const std::string stored = PreferenceStore::Current().GetString(Translations::preferenceKey);
    if (translations.Find(stored)) return stored;
    if (!stored.empty())
        Log::Warning("Translations: the stored language \"{}\" is not shipped; showing the system language", stored);
    return translations.ForSystemLanguage(device.SystemLanguageNumber()).code;
}
} // namespace

void LocalServices::Install(Runtime& runtime, const LocalServicesOptions& options) {
    if (options.assetsRoot) runtime.Global<TextResources>().SetRoot(*options.assetsRoot);
    Device& device = runtime.Global<Device>();
    Translations& translations = runtime.Global<Translations>();
    translations.SetRoot(runtime.Global<TextResources>().Root());
    // Skipped when a language number is given as well: the device then takes that number below,
    // while the shown text still follows languageCode. An unknown code is passed over here and
    // reported by ShownLanguage.
    if (!options.languageCode.empty() && !options.language)
        if (const auto* language = translations.Find(options.languageCode))
            device.OverrideLanguage(language->systemLanguages.front()); // the flag follows the launch's language
    if (options.language) device.OverrideLanguage(options.language);
    device.SetDebugFlag(options.debug);

    Runtime* previous = Runtime::TryCurrent();
    runtime.MakeCurrent(); // Random and the store's log lines act on the current runtime
    if (options.seed) Random::Seed(*options.seed);
    if (options.dataDirectory) {
        runtime.Global<PreferenceStore>().Open(*options.dataDirectory / preferencesFile);
    } else {
        Log::Write("Preferences: no data directory; preferences are kept in memory only");
    }
    try {
        translations.Use(ShownLanguage(translations, options, device));
        Log::Format("Language: {} ({})", translations.Chosen().code, translations.Chosen().name);
    } catch (...) {
        // The caller's runtime is made current again before the exception leaves; options applied
        // up to here stay applied.
        if (previous) previous->MakeCurrent();
        throw;
    }
    // With no previous runtime, this one stays current after Install.
    if (previous) previous->MakeCurrent();

    auto adverts = std::make_shared<LocalAdvertService>(runtime);
    runtime.SetService<AdvertService>(adverts);
    runtime.AddSystem(std::make_unique<AdvertTicker>(adverts));
    std::optional<std::filesystem::path> analytics;
    if (options.dataDirectory) analytics = *options.dataDirectory / analyticsFile;
    runtime.SetService<AnalyticsService>(std::make_shared<LocalAnalyticsService>(analytics));
    runtime.SetService<VibrationService>(std::make_shared<LocalVibrationService>(runtime));
}

} // namespace Engine
