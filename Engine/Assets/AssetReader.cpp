/*
 * Tracks the place being read in an asset file, turns faults into AssetError exceptions naming
 * that place, and settles references. Callers push a field before reading it and pop it
 * afterwards; Fail throws, so nothing needs popping after it. ResolveObject only records object
 * paths, since their targets may not be read yet, and ResolveReferences looks them up once the
 * tree is complete. CheckRequired has to follow that, because recorded references are unset until
 * then. Assets and templates are loaded at once through the library and collected in _used.
 */
#include "Engine/Assets/AssetReader.h"
#include "Engine/Assets/AssetError.h"
#include "Engine/Assets/AssetLibrary.h"
#include "Engine/Assets/ObjectPath.h"
#include "Engine/Assets/Template.h"
#include "Engine/Core/Component.h"
#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Engine {

namespace {
// No type, or SceneObject's own, means the reference is to the object itself rather than a
// component on it.
bool IsObjectType(const TypeInfo* type) { return !type || type == SceneObject::StaticType(); }
} // namespace

AssetReader::AssetReader(AssetLibrary& library, std::string file, bool holdsObjects)
    : _library(library), _file(std::move(file)), _holdsObjects(holdsObjects) {}

std::string AssetReader::FieldPath() const {
    std::string out;
    for (const std::string& f : _fields) {
        // An index joins without a dot: {"Kind", "items", "[2]"} gives "Kind.items[2]".
        if (!out.empty() && f.front() != '[') out += '.';
        out += f;
    }
    return out;
}

// Puts file, object path and field path before the message, leaving out the parts that are empty.
void AssetReader::Fail(const std::string& message) {
    std::string text = _file;
    if (!_objectPath.empty()) text += ": " + _objectPath;
    if (!_fields.empty()) text += ": " + FieldPath();
    throw AssetError(text + ": " + message);
}

// FieldPath reads the first character of each name, so an empty one is replaced.
void AssetReader::PushField(const std::string& name) { _fields.push_back(name.empty() ? "?" : name); }

void AssetReader::PopField() {
    if (!_fields.empty()) _fields.pop_back();
}

void AssetReader::CheckKnownFields(const nlohmann::json& object, const std::vector<FieldInfo>& fields) {
    for (auto& [key, value] : object.items()) {
        bool known = false;
        for (const FieldInfo& f : fields) known = known || f.name == key;
        if (known) continue;
        std::string names;
        for (const FieldInfo& f : fields) names += (names.empty() ? "" : ", ") + f.name;
        // Pushed so that the message points at the unknown key itself.
        PushField(key);
        Fail(fmt::format("unknown field (known: {})", names.empty() ? "none" : names));
    }
}

std::shared_ptr<Asset> AssetReader::FindAsset(const TypeInfo* type, const std::string& name) {
    std::string missing;
    std::shared_ptr<Asset> asset = _library.TryLoad(type, name, missing);
    if (!asset) Fail(missing);
    // An asset named by several fields is kept once.
    if (std::find(_used.begin(), _used.end(), asset) == _used.end()) _used.push_back(asset);
    return asset;
}

// A {"template": name} value is assigned at once; a path string is only queued. `assign` is then
// called from ResolveReferences, so whatever it writes to must still exist at that time.
void AssetReader::ResolveObject(const nlohmann::json& value, const TypeInfo* type,
                                std::function<void(Object*)> assign) {
    if (value.is_object()) {
        ResolveTemplate(value, type, assign);
        return;
    }
    if (!value.is_string())
        Fail("expected a path such as \"Canvas/Panel\" or \"Canvas/Panel:Button\", or {\"template\": name}");
    if (!_holdsObjects) Fail("this file has no objects to refer to");
    ObjectPath path;
    std::string error;
    // Parsed now only to report a malformed path at the field being read; ResolveReferences parses
    // it again.
    if (!path.Parse(value.get<std::string>(), false, error)) Fail(error);
    if (IsObjectType(type) && !path.Kind().empty()) Fail("the field holds an object, not a component");
    // The object path and fields are copied because the reader moves on, and a broken path must be
    // reported where it was written.
    _pending.push_back({value.get<std::string>(), type, std::move(assign), _objectPath, _fields});
}

void AssetReader::ResolveTemplate(const nlohmann::json& value, const TypeInfo* type,
                                  const std::function<void(Object*)>& assign) {
    auto it = value.find("template");
    // Exactly one key is accepted, so a stray key beside "template" is refused and not ignored.
    if (value.size() != 1 || it == value.end() || !it->is_string())
        Fail("expected {\"template\": name} or a path such as \"Canvas/Panel\"");
    auto found = std::static_pointer_cast<Template>(FindAsset(Template::StaticType(), it->get<std::string>()));
    // Left unparsed, it has no kind, so Target picks the root or its first component of the
    // field's type.
    ObjectPath root; // the template's root itself
    assign(Target(*found->root, type, root, "template \"" + found->name + "\""));
}

// The names in `path` have been followed already; only its kind matters here.
Object* AssetReader::Target(SceneObject& object, const TypeInfo* type, const ObjectPath& path,
                            const std::string& text) {
    if (IsObjectType(type)) return &object;
    std::string error;
    Component* component = path.FindComponent(object, type, error);
    if (!component) Fail(fmt::format("broken reference {}: {}", text, error));
    return component;
}

void AssetReader::CheckRequired(const std::vector<SceneObject*>& roots) {
    std::vector<std::string> missing;
    for (SceneObject* object : roots) {
        for (auto& c : object->Components()) {
            FieldVisitor check = FieldVisitor::Checking(missing);
            c->VisitFields(check);
            // Fail throws on the first unset reference, so `missing` is empty again for each
            // component checked.
            if (missing.empty()) continue;
            _objectPath = object->Path();
            _fields = {c->GetType()->name, missing.front()};
            Fail("a required reference, not set");
        }
        std::vector<SceneObject*> children;
        for (auto& child : object->Children()) children.push_back(child.get());
        CheckRequired(children);
    }
}

void AssetReader::ResolveReferences(const std::vector<SceneObject*>& roots) {
    for (Pending& p : _pending) {
        // Puts back the place the reference was read from, for Fail to name.
        _objectPath = p.objectPath;
        _fields = p.fields;
        ObjectPath path;
        std::string error;
        path.Parse(p.path, false, error); // checked when recorded
        SceneObject* object = path.Walk(roots, "the file", error);
        std::string text = "\"" + p.path + "\"";
        if (!object) Fail(fmt::format("broken reference {}: {}", text, error));
        p.assign(Target(*object, p.type, path, text));
    }
    // Clears the place too, so that a later fault is not blamed on the last reference.
    _pending.clear();
    _objectPath.clear();
    _fields.clear();
}

} // namespace Engine
