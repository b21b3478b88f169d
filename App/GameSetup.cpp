#include "App/GameSetup.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Persistence/DataDirectory.h"
#include "Engine/Services/LocalServices.h"
#include <filesystem>
#include <fmt/format.h>

namespace App {

namespace {
// Preferences, resources, random numbers, device and services from the command line.
void SetUpServices(Engine::Runtime& runtime, const AppOptions& options) {
    Engine::LocalServicesOptions services;
    services.dataDirectory = Engine::DataDirectory::Resolve(options.dataDir);
    std::error_code ec;
    if (services.dataDirectory && std::filesystem::exists(*services.dataDirectory, ec) &&
        !std::filesystem::is_directory(*services.dataDirectory, ec))
        throw GameSetupError(fmt::format("data directory {} is not a directory", services.dataDirectory->string()));
    if (options.seed) services.seed = *options.seed;
    services.language = options.language;
    services.debug = options.debug;
    if (!options.assetsDir.empty()) services.assetsRoot = options.assetsDir;
    Engine::LocalServices::Install(runtime, services);
}
} // namespace

void SetUpGame(Engine::Runtime& runtime, const AppOptions& options) {
    SetUpServices(runtime, options);
    runtime.SetSceneList({{"Match", [](Engine::Scene& scene) {
                               scene.CreateObject("Main Camera");
                               scene.CreateObject("Buildings");
                           }}});
}

} // namespace App
