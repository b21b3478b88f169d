#include "App/GameSetup.h"
#include "App/MatchSceneCheck.h"
#include "Engine/Assets/AssetError.h"
#include "Engine/Assets/AssetLibrary.h"
#include "Engine/Assets/AssetReader.h"
#include "Engine/Assets/SceneAsset.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Persistence/DataDirectory.h"
#include "Engine/Resources/Translations.h"
#include "Engine/Services/LocalServices.h"
#include <filesystem>
#include <fmt/format.h>

namespace App {

namespace {
// The match scene (index 0) must hold what a match needs; a scene that lacks it stops here.
void CheckMatchScene(Engine::AssetLibrary& assets) {
    const std::string name = assets.SceneNames().at(0);
    const auto scene = assets.Load<Engine::SceneAsset>(name);
    Engine::AssetReader reader(assets, assets.DisplayPath("Scenes/" + name + ".json"), true);
    MatchSceneCheck::Check(scene->roots, reader);
}
} // namespace

// Preferences, resources, random numbers, device and services from the command line.
void SetUpServices(Engine::Runtime& runtime, const AppOptions& options) {
    Engine::LocalServicesOptions services;
    if (!options.keepNothing) services.dataDirectory = Engine::DataDirectory::Resolve(options.dataDir);
    std::error_code ec;
    if (services.dataDirectory && std::filesystem::exists(*services.dataDirectory, ec) &&
        !std::filesystem::is_directory(*services.dataDirectory, ec))
        throw GameSetupError(fmt::format("data directory {} is not a directory", services.dataDirectory->string()));
    if (options.seed) services.seed = *options.seed;
    services.language = options.language;
    services.languageCode = options.languageCode;
    services.debug = options.debug;
    if (!options.assetsDir.empty()) services.assetsRoot = options.assetsDir;
    try {
        Engine::LocalServices::Install(runtime, services);
    } catch (const Engine::TranslationError& e) {
        throw GameSetupError(e.what());
    }
}

// Every scene of Assets/scenes.json is read and checked now, so a damaged asset stops the game
// before the first frame with its message.
void SetUpScenes(Engine::Runtime& runtime, const AppOptions& options) {
    Engine::AssetLibrary& assets = runtime.Global<Engine::AssetLibrary>();
    if (!options.assetsDir.empty()) assets.SetRoot(options.assetsDir);
    std::vector<Engine::AssetOverride> overrides;
    for (const std::string& text : options.overrides) {
        std::string error;
        auto o = Engine::AssetOverride::Parse(text, error);
        if (!o) throw GameSetupError(fmt::format("override \"{}\": {}", text, error));
        overrides.push_back(std::move(*o));
    }
    if (!overrides.empty()) assets.SetOverrides(std::move(overrides));
    try {
        runtime.SetSceneList(assets.SceneList());
        try {
            CheckMatchScene(assets);
        } catch (const Engine::AssetError& e) {
            // Any override may be what left the match without a part it needs.
            if (options.overrides.empty()) throw;
            std::string overridden;
            for (const std::string& o : options.overrides) overridden += (overridden.empty() ? "" : ", ") + o;
            throw GameSetupError(fmt::format("{} (overridden: {})", e.what(), overridden));
        }
        if (auto unused = assets.UnusedOverrides(); !unused.empty()) throw GameSetupError(unused.front());
    } catch (const Engine::AssetError& e) {
        throw GameSetupError(e.what());
    }
}

void SetUpGame(Engine::Runtime& runtime, const AppOptions& options) {
    SetUpServices(runtime, options);
    SetUpScenes(runtime, options);
}

} // namespace App
