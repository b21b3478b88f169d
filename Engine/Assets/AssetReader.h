#pragma once
#include "Engine/Core/FieldTraits.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AssetLibrary;
class ObjectPath;
class SceneObject;

// The load context of one asset file. It knows where reading is (file, object path, field) so a
// fault becomes one message naming all three, and it holds references to objects until the whole
// file is read. Reference forms are described in ObjectTreeReader.h.
class AssetReader : public LoadContext {
public:
    // `file` is the name shown in messages. Files without objects (materials, clips, ...) refuse
    // references to objects.
    AssetReader(AssetLibrary& library, std::string file, bool holdsObjects);

    const std::string& File() const { return _file; }
    void SetObjectPath(std::string path) { _objectPath = std::move(path); }
    // "Kind.field[2]" of the field being read, or empty.
    std::string FieldPath() const;

    [[noreturn]] void Fail(const std::string& message) override;
    void PushField(const std::string& name) override;
    void PopField() override;
    void ResolveObject(const nlohmann::json& value, const TypeInfo* type, std::function<void(Object*)> assign) override;
    std::shared_ptr<Asset> FindAsset(const TypeInfo* type, const std::string& name) override;
    void CheckKnownFields(const nlohmann::json& object, const std::vector<FieldInfo>& fields) override;

    // Once the whole file is read: points every recorded reference at its target, looked up from
    // the file's top-level objects.
    void ResolveReferences(const std::vector<SceneObject*>& roots);
    // Then: refuses the file when a component leaves a required reference unset.
    void CheckRequired(const std::vector<SceneObject*>& roots);
    // Every asset the file named. References to templates are weak, so the file's asset keeps
    // these alive for as long as it lives.
    std::vector<std::shared_ptr<Asset>> TakeUsedAssets() { return std::move(_used); }

private:
    struct Pending {
        std::string path;
        const TypeInfo* type;
        std::function<void(Object*)> assign;
        std::string objectPath;
        std::vector<std::string> fields;
    };

    void ResolveTemplate(const nlohmann::json& value, const TypeInfo* type, const std::function<void(Object*)>& assign);
    Object* Target(SceneObject& object, const TypeInfo* type, const ObjectPath& path, const std::string& text);

    AssetLibrary& _library;
    std::string _file;
    bool _holdsObjects;
    std::string _objectPath;
    std::vector<std::string> _fields;
    std::vector<Pending> _pending;
    std::vector<std::shared_ptr<Asset>> _used;
};

} // namespace Engine
