#include "Engine/Services/LocalServices.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/Device.h"
#include "Engine/Persistence/PreferenceStore.h"
#include "Engine/Random/Random.h"
#include "Engine/Resources/TextResources.h"
#include "Engine/Services/LocalAdvertService.h"
#include "Engine/Services/LocalAnalyticsService.h"
#include "Engine/Services/LocalVibrationService.h"

namespace Engine {

namespace {
// Lets the advert overlay close on time even when nobody asks the service anything.
class AdvertTicker : public FrameSystem {
public:
    explicit AdvertTicker(std::shared_ptr<LocalAdvertService> adverts) : _adverts(std::move(adverts)) {}
    void BeforeInput() override { _adverts->Update(); }

private:
    std::shared_ptr<LocalAdvertService> _adverts;
};
} // namespace

void LocalServices::Install(Runtime& runtime, const LocalServicesOptions& options) {
    if (options.assetsRoot) runtime.Global<TextResources>().SetRoot(*options.assetsRoot);
    Device& device = runtime.Global<Device>();
    device.OverrideLanguage(options.language);
    device.SetDebugFlag(options.debug);

    Runtime* previous = Runtime::TryCurrent();
    runtime.MakeCurrent(); // Random and the store's log lines act on the current runtime
    if (options.seed) Random::Seed(*options.seed);
    if (options.dataDirectory) {
        runtime.Global<PreferenceStore>().Open(*options.dataDirectory / preferencesFile);
    } else {
        Log::Write("Preferences: no data directory; preferences are kept in memory only");
    }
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
