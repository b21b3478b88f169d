/*
 * Finds, reads and caches the asset files of one runtime. Load and TryLoad map a type to its
 * folder, look in the cache, and otherwise go through Read, which parses the file, applies
 * matching overrides to a private copy and passes the JSON to the template, scene or registered
 * reader. Absence is reported through the `missing` text, while damage throws AssetError. The
 * cache, the override flags and the stack of templates being read are shared state, so overrides
 * belong before the first load, and UnusedOverrides means something only after the scenes are
 * read.
 */
#include "Engine/Assets/AssetLibrary.h"
#include "Engine/Assets/AssetDocuments.h"
#include "Engine/Assets/AssetError.h"
#include "Engine/Assets/AssetReader.h"
#include "Engine/Assets/AssetRoot.h"
#include "Engine/Assets/ObjectTreeReader.h"
#include "Engine/Assets/SceneAsset.h"
#include "Engine/Assets/Template.h"
#include "Engine/Core/AssetTypeRegistry.h"
#include "Engine/Core/JsonText.h"
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace Engine {

namespace {
// Keeps a name to a single file inside its kind's folder: separators, "." and ".." are refused,
// and so is an embedded NUL, where a C path string would end.
bool IsAssetName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// "AnimationCurve" reads "animation curve" in a message.
std::string Noun(const TypeInfo* type) {
    if (type == SceneAsset::StaticType()) return "scene";
    std::string out;
    for (const char* c = type->name; *c; ++c) {
        if (std::isupper(static_cast<unsigned char>(*c)) && !out.empty()) out += ' ';
        out += char(std::tolower(static_cast<unsigned char>(*c)));
    }
    return out;
}

// The folder of the kind that holds `type` ("" when none does).
std::string FolderOf(const TypeInfo* type) {
    if (type == Template::StaticType()) return "Templates";
    if (type == SceneAsset::StaticType()) return "Scenes";
    const AssetTypeRegistry& registry = AssetTypeRegistry::Instance();
    if (const AssetTypeRegistry::Kind* kind = registry.FindByType(type)) return kind->folder;
    // No kind is registered for exactly this type, so take the first folder whose kind derives
    // from it. This lets a base type be asked for; Read checks the result against the type again.
    for (auto& [folder, kind] : registry.Kinds())
        if (kind.type->IsA(type)) return folder;
    return "";
}

// Keeps a template's name on the stack for the length of its read. The destructor also pops it
// when the read throws; a name left behind would make a later load of that template look like a
// cycle.
class TemplateGuard {
public:
    TemplateGuard(std::vector<std::string>& stack, std::string name) : _stack(stack) {
        _stack.push_back(std::move(name));
    }
    ~TemplateGuard() { _stack.pop_back(); }
    TemplateGuard(const TemplateGuard&) = delete;
    TemplateGuard& operator=(const TemplateGuard&) = delete;

private:
    std::vector<std::string>& _stack;
};
} // namespace

AssetLibrary& AssetLibrary::Current() { return Runtime::Current().Global<AssetLibrary>(); }

std::filesystem::path AssetLibrary::DefaultRoot() { return AssetRoot::Default(); }

void AssetLibrary::SetRoot(std::filesystem::path root) {
    _root = std::move(root);
    // Cache keys hold folder and name but not the root, so old entries would answer for the new
    // root.
    _cache.clear();
}

const std::filesystem::path& AssetLibrary::Root() {
    if (!_root) _root = DefaultRoot();
    return *_root;
}

std::string AssetLibrary::DisplayPath(const std::filesystem::path& relative) {
    std::filesystem::path root = Root().lexically_normal();
    // A root written with a trailing separator, such as "game/Assets/", has an empty file name;
    // its parent path is "game/Assets", which gives the "Assets" that messages show.
    if (!root.has_filename()) root = root.parent_path();
    return (root.filename() / relative).generic_string();
}

std::shared_ptr<Asset> AssetLibrary::Load(const TypeInfo* type, const std::string& name) {
    std::string missing;
    std::shared_ptr<Asset> asset = TryLoad(type, name, missing);
    if (!asset) throw AssetError(missing);
    return asset;
}

std::shared_ptr<Asset> AssetLibrary::TryLoad(const TypeInfo* type, const std::string& name, std::string& missing) {
    const std::string folder = FolderOf(type);
    if (folder.empty()) {
        missing = fmt::format("no kind of asset file holds a {}", type->name);
        return nullptr;
    }
    if (!IsAssetName(name)) {
        missing = fmt::format("\"{}\" is not an asset name", name);
        return nullptr;
    }
    // A template still being read is not in the cache yet, so a cycle passes this lookup and is
    // caught below.
    if (auto it = _cache.find({folder, name}); it != _cache.end()) return it->second;
    if (type == Template::StaticType())
        if (auto at = std::find(_templatesReading.begin(), _templatesReading.end(), name);
            at != _templatesReading.end()) {
            // Lists the stack from the first occurrence on. If A contains B and B contains A, the
            // stack is A, B and the message ends in (A > B > A).
            std::string chain;
            for (; at != _templatesReading.end(); ++at) chain += *at + " > ";
            missing = fmt::format("template \"{}\" would contain itself ({}{})", name, chain, name);
            return nullptr;
        }
    // The stack does not hold `name` yet: with 16 templates being read, a 17th is refused.
    if (type == Template::StaticType() && _templatesReading.size() >= maxTemplateNesting) {
        missing = fmt::format("template \"{}\" is nested more than {} templates deep", name, maxTemplateNesting);
        return nullptr;
    }
    std::error_code ec;
    const std::filesystem::path relative = std::filesystem::path(folder) / (name + ".json");
    // With the error code, a failed lookup counts as a missing file instead of throwing a
    // filesystem error.
    if (!std::filesystem::is_regular_file(Root() / relative, ec)) {
        missing = fmt::format("no {} \"{}\" ({} does not exist)", Noun(type), name, DisplayPath(relative));
        return nullptr;
    }
    std::shared_ptr<Asset> asset = Read(folder, relative, type, name);
    // Stored after the read has succeeded. When Read throws, nothing is kept and the next request
    // reads the file again.
    _cache[{folder, name}] = asset;
    return asset;
}

std::shared_ptr<Asset> AssetLibrary::Read(const std::string& folder, const std::filesystem::path& relative,
                                          const TypeInfo* type, const std::string& name) {
    const std::string shown = DisplayPath(relative);
    const std::shared_ptr<const nlohmann::json> document = ReadJson(Root() / relative, shown);
    // A shared document stays as read: overridden values go into a copy of this library's own.
    nlohmann::json changed;
    std::string overridden;
    // The copy is made only when an override names this file; otherwise the shared document is
    // used directly.
    if (Overrides(relative)) {
        changed = *document;
        overridden = ApplyOverrides(changed, relative, name);
    }
    const nlohmann::json& file = overridden.empty() ? *document : changed;
    std::shared_ptr<Asset> asset;
    if (type == Template::StaticType() || type == SceneAsset::StaticType()) {
        try {
            asset = type == Template::StaticType() ? std::shared_ptr<Asset>(ReadTemplate(file, name, shown))
                                                   : std::shared_ptr<Asset>(ReadScene(file, shown));
        } catch (const AssetError& e) {
            // A fault in this very file may be the override's doing: say which values were not the file's.
            const std::string what = e.what();
            // Faults from another file, such as a nested template, start with that file's path and
            // pass through unchanged, since this file's overrides did not touch it.
            if (overridden.empty() || what.rfind(shown + ":", 0) != 0) throw;
            throw AssetError(fmt::format("{} (overridden: {})", what, overridden));
        }
    } else {
        AssetReader reader(*this, shown, false);
        try {
            asset = AssetTypeRegistry::Instance().FindByFolder(folder)->read(file, reader);
        } catch (const nlohmann::json::exception& e) {
            // A reader may let a JSON type error escape; it becomes an AssetError that names the
            // file.
            throw AssetError(shown + ": " + JsonText::WithoutPrefix(e.what()));
        }
        // The folder may have been chosen for a base type or hold a mix of types, so the object
        // itself is checked before callers cast it to the requested type.
        if (!asset || !asset->GetType()->IsA(type)) throw AssetError(shown + ": not a " + Noun(type));
    }
    asset->name = name;
    return asset;
}

std::shared_ptr<Template> AssetLibrary::ReadTemplate(const nlohmann::json& file, const std::string& name,
                                                     const std::string& shown) {
    // Has to be in place before ReadObject, so that templates loaded during the read see this one
    // on the stack.
    TemplateGuard guard(_templatesReading, name);
    AssetReader reader(*this, shown, true);
    ObjectTreeReader objects(reader);
    auto asset = std::make_shared<Template>();
    asset->root = objects.ReadObject(file, "", name, "root");
    // Runs on the finished tree, so a reference can point to an object that comes later in the
    // file. The check for required fields follows, when references have been filled in.
    reader.ResolveReferences({asset->root.get()});
    reader.CheckRequired({asset->root.get()});
    asset->uses = reader.TakeUsedAssets();
    return asset;
}

std::shared_ptr<SceneAsset> AssetLibrary::ReadScene(const nlohmann::json& file, const std::string& shown) {
    AssetReader reader(*this, shown, true);
    if (!file.is_object()) reader.Fail("expected {\"objects\": [...]}");
    // An unknown key is refused instead of ignored, so a misspelled one does not go unnoticed.
    for (auto& [key, value] : file.items())
        if (key != "objects") {
            reader.PushField(key);
            reader.Fail("unknown key");
        }
    auto objects = file.find("objects");
    if (objects == file.end() || !objects->is_array()) reader.Fail("expected {\"objects\": [...]}");
    ObjectTreeReader trees(reader);
    auto asset = std::make_shared<SceneAsset>();
    // Borrowed pointers to the objects that `asset->roots` owns. They are collected first and
    // resolved together, so references can cross from one root to another.
    std::vector<SceneObject*> roots;
    for (size_t i = 0; i < objects->size(); ++i) {
        asset->roots.push_back(trees.ReadObject((*objects)[i], "", "", fmt::format("objects[{}]", i)));
        roots.push_back(asset->roots.back().get());
    }
    reader.ResolveReferences(roots);
    reader.CheckRequired(roots);
    asset->uses = reader.TakeUsedAssets();
    return asset;
}

void AssetLibrary::SetOverrides(std::vector<AssetOverride> overrides) {
    _overrides = std::move(overrides);
    // One flag per override, at the same index; both lists have to be replaced together. The cache
    // is dropped because its assets were read with the earlier values.
    _overrideUsed.assign(_overrides.size(), false);
    _cache.clear();
}

bool AssetLibrary::Overrides(const std::filesystem::path& relative) const {
    return std::any_of(_overrides.begin(), _overrides.end(),
                       [&](const AssetOverride& o) { return o.File() == relative; });
}

std::string AssetLibrary::ApplyOverrides(nlohmann::json& file, const std::filesystem::path& relative,
                                         const std::string& name) {
    std::string applied;
    // Overrides are applied in list order, so a later one works on the result of an earlier one in
    // the same file. The first that fails stops the load.
    for (size_t i = 0; i < _overrides.size(); ++i) {
        if (_overrides[i].File() != relative) continue;
        std::string error;
        if (!_overrides[i].Apply(file, name, error))
            throw AssetError(fmt::format("override \"{}\": {}", _overrides[i].Text(), error));
        _overrideUsed[i] = true;
        applied += (applied.empty() ? "" : ", ") + _overrides[i].Text();
    }
    return applied;
}

std::vector<std::string> AssetLibrary::UnusedOverrides() {
    std::vector<std::string> unused;
    for (size_t i = 0; i < _overrides.size(); ++i) {
        if (_overrideUsed[i]) continue;
        std::error_code ec;
        // Separates the two reasons an override was not taken: the file is not there, or it exists
        // but nothing loaded it.
        const bool exists = std::filesystem::is_regular_file(Root() / _overrides[i].File(), ec);
        unused.push_back(fmt::format("override \"{}\": {}", _overrides[i].Text(),
                                     exists ? fmt::format("no scene uses {}", DisplayPath(_overrides[i].File()))
                                            : fmt::format("no file {}", DisplayPath(_overrides[i].File()))));
    }
    return unused;
}

std::shared_ptr<const nlohmann::json> AssetLibrary::ReadJson(const std::filesystem::path& path,
                                                             const std::string& shown) {
    // Binary mode hands the bytes to the parser without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError(fmt::format("{}: cannot be read ({})", shown, std::strerror(errno)));
    std::stringstream text;
    text << in.rdbuf();
    std::string problem;
    std::shared_ptr<const nlohmann::json> document;
    // The file is read from disk even with shared documents, because AssetDocuments compares the
    // text before it reuses a parsed document.
    if (_documents) {
        document = _documents->Parse(path.string(), std::move(text).str(), problem);
    } else if (std::optional<nlohmann::json> json = JsonText::Parse(text.str(), problem)) {
        document = std::make_shared<const nlohmann::json>(std::move(*json));
    }
    if (!document) throw AssetError(fmt::format("{}: {}", shown, problem));
    return document;
}

std::vector<std::string> AssetLibrary::SceneNames() {
    const std::string shown = DisplayPath("scenes.json");
    std::error_code ec;
    // Checked ahead of ReadJson so that the message can say what the file is for.
    if (!std::filesystem::is_regular_file(Root() / "scenes.json", ec))
        throw AssetError(shown + ": does not exist (it lists the scenes, the match scene first)");
    const std::shared_ptr<const nlohmann::json> document = ReadJson(Root() / "scenes.json", shown);
    const nlohmann::json& list = *document;
    if (!list.is_array()) throw AssetError(shown + ": expected a list of scene names");
    if (list.empty()) throw AssetError(shown + ": the scene list is empty (the match scene comes first)");
    std::vector<std::string> names;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string()) throw AssetError(fmt::format("{}: [{}]: expected a scene name", shown, i));
        // Only the JSON type is checked here; whether the scene exists shows when SceneList loads
        // it.
        names.push_back(list[i].get<std::string>());
    }
    return names;
}

std::vector<SceneSource> AssetLibrary::SceneList() {
    std::vector<std::string> names = SceneNames();
    std::vector<SceneSource> sources;
    for (size_t i = 0; i < names.size(); ++i) {
        std::string missing;
        auto scene = std::static_pointer_cast<SceneAsset>(TryLoad(SceneAsset::StaticType(), names[i], missing));
        if (!scene) throw AssetError(fmt::format("{}: [{}]: {}", DisplayPath("scenes.json"), i, missing));
        // The builder holds its own reference to the scene, so it still works after SetRoot or
        // SetOverrides has cleared the cache.
        sources.push_back({names[i], [scene](Scene& target) { scene->Build(target); }});
    }
    return sources;
}

} // namespace Engine
