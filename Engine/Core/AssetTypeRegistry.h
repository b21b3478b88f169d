#pragma once
#include "Engine/Core/FieldTraits.h"
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Engine {

// How each kind of asset file is read. Assets live one kind per folder of Assets/ (for example
// Assets/Materials/Sea.json is the material "Sea"); each kind registers its folder and reader
// once, statically, next to the asset class.
class AssetTypeRegistry {
public:
    using Reader = std::function<std::shared_ptr<Asset>(const nlohmann::json& file, LoadContext& context)>;
    struct Kind {
        std::string folder;   // e.g. "Materials"
        const TypeInfo* type; // e.g. Material::StaticType()
        Reader read;
    };

    static AssetTypeRegistry& Instance() {
        static AssetTypeRegistry registry;
        return registry;
    }
    void Add(Kind kind) { _kinds[kind.folder] = std::move(kind); }
    const Kind* FindByFolder(const std::string& folder) const {
        auto it = _kinds.find(folder);
        return it == _kinds.end() ? nullptr : &it->second;
    }
    const Kind* FindByType(const TypeInfo* type) const {
        for (auto& [folder, kind] : _kinds)
            if (kind.type == type) return &kind;
        return nullptr;
    }
    const std::map<std::string, Kind>& Kinds() const { return _kinds; }

private:
    std::map<std::string, Kind> _kinds;
};

struct AssetTypeRegistrar {
    AssetTypeRegistrar(std::string folder, const TypeInfo* type, AssetTypeRegistry::Reader read) {
        AssetTypeRegistry::Instance().Add({std::move(folder), type, std::move(read)});
    }
};

} // namespace Engine
