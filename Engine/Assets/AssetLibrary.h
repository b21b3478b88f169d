#pragma once
#include "Engine/Assets/AssetOverride.h"
#include "Engine/Core/FieldTraits.h"
#include "Engine/Core/Runtime.h"
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class AssetDocuments;
class SceneAsset;
class Template;

// The game's assets by kind and name, read on first use and kept: Assets/<Folder>/<Name>.json
// for every kind in the AssetTypeRegistry, Assets/Templates/<Name>.json for templates,
// Assets/Scenes/<Name>.json for scenes, and the scene list Assets/scenes.json (scene names in
// order; index 0 is the match scene). A damaged or missing file throws AssetError, and only
// completely read assets are kept. One per runtime: AssetLibrary::Current(). File format: see
// ObjectTreeReader.h and docs/assets.md.
class AssetLibrary {
public:
    // Templates placed inside templates, each from its own file; deeper chains are refused, since
    // reading and copying a tree recurse.
    static constexpr size_t maxTemplateNesting = 16;

    AssetLibrary() = default;
    explicit AssetLibrary(std::filesystem::path root) : _root(std::move(root)) {}
    AssetLibrary(const AssetLibrary&) = delete;
    AssetLibrary& operator=(const AssetLibrary&) = delete;

    static AssetLibrary& Current();
    // The in-tree Assets/ when it exists (running from a build), else the installed one.
    static std::filesystem::path DefaultRoot();
    // Forgets everything read from the previous root.
    void SetRoot(std::filesystem::path root);
    const std::filesystem::path& Root();

    template <class T>
    std::shared_ptr<T> Load(const std::string& name) {
        return std::static_pointer_cast<T>(Load(T::StaticType(), name));
    }
    std::shared_ptr<Asset> Load(const TypeInfo* type, const std::string& name);
    // Null with `missing` set when there is no such asset; a damaged one still throws.
    std::shared_ptr<Asset> TryLoad(const TypeInfo* type, const std::string& name, std::string& missing);

    // The names in the scene list, checked.
    std::vector<std::string> SceneNames();
    // Reads every scene of the list now (so a bad one stops the game at start-up) and gives the
    // runtime one builder per scene.
    std::vector<SceneSource> SceneList();

    // Values changed for this run in the files they name, applied as each file is read (set them
    // before loading anything). Once the scenes are read, what no file took is refused: a file
    // that does not exist or that no scene uses.
    void SetOverrides(std::vector<AssetOverride> overrides);
    // "override "...": no file Assets/Templates/X.json", one message per override nothing took.
    std::vector<std::string> UnusedOverrides();

    // Parses files through `documents`, shared with other libraries of this process (see
    // AssetDocuments); null parses each file alone, as a single runtime does.
    void ShareDocuments(std::shared_ptr<AssetDocuments> documents) { _documents = std::move(documents); }

    // How messages name a file: "Assets/Scenes/Match.json".
    std::string DisplayPath(const std::filesystem::path& relative);

private:
    std::shared_ptr<Asset> Read(const std::string& folder, const std::filesystem::path& relative, const TypeInfo* type,
                                const std::string& name);
    std::shared_ptr<Template> ReadTemplate(const nlohmann::json& file, const std::string& name,
                                           const std::string& shown);
    std::shared_ptr<SceneAsset> ReadScene(const nlohmann::json& file, const std::string& shown);
    std::shared_ptr<const nlohmann::json> ReadJson(const std::filesystem::path& path, const std::string& shown);
    bool Overrides(const std::filesystem::path& relative) const;
    std::string ApplyOverrides(nlohmann::json& file, const std::filesystem::path& relative, const std::string& name);

    std::optional<std::filesystem::path> _root;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<Asset>> _cache; // (folder, name)
    std::vector<std::string> _templatesReading; // to refuse templates that contain themselves
    std::vector<AssetOverride> _overrides;
    std::vector<bool> _overrideUsed;
    std::shared_ptr<AssetDocuments> _documents;
};

} // namespace Engine
