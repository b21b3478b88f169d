/*
 * Builds scene objects from their JSON form. ReadObject makes one object, plain or copied from a
 * template, and calls itself through ReadChildren for the tree below. The shared AssetReader is
 * told the object path and field along the way, so that its exceptions name the right place.
 * Components are created through the registry and their fields read by a FieldVisitor, while
 * references to other objects wait in the AssetReader until the file is complete.
 */
#include "Engine/Assets/ObjectTreeReader.h"
#include "Engine/Assets/AssetLibrary.h"
#include "Engine/Assets/AssetReader.h"
#include "Engine/Assets/ObjectPath.h"
#include "Engine/Assets/Template.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Instantiator.h"
#include <array>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Engine {

namespace {
// The first list is open to every object, the second only to template instances, and the third is
// what an override without a component kind may set. CheckKeys refuses a key missing from the
// first two.
constexpr std::array plainKeys{"name", "active", "layer", "position", "rotation", "scale", "components", "children"};
constexpr std::array instanceKeys{"template", "override"};
constexpr std::array placementKeys{"active", "layer", "position", "rotation", "scale"};

template <size_t N>
bool Contains(const std::array<const char*, N>& keys, const std::string& key) {
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}

std::string Join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// The key must be present, as j.at throws otherwise; ReadPlacement tests for it first.
template <class T>
void ReadValue(const nlohmann::json& j, const char* key, T& value, AssetReader& reader) {
    reader.PushField(key);
    FieldTraits<T>::Read(j.at(key), value, reader);
    reader.PopField();
}
} // namespace

std::unique_ptr<SceneObject> ObjectTreeReader::ReadObject(const nlohmann::json& j, const std::string& parentPath,
                                                          const std::string& defaultName, const std::string& label) {
    // Until the name is known, faults are reported under the parent's path and a label such as
    // "children[2]".
    _reader.SetObjectPath(parentPath);
    _reader.PushField(label);
    if (!j.is_object()) _reader.Fail("expected an object");
    // The object's own name comes first, then `defaultName`, then the template's name for an
    // instance.
    std::string name = j.contains("name") ? ReadName(j) : defaultName;
    bool instance = j.contains("template");
    if (instance && name.empty()) {
        const nlohmann::json& t = j.at("template");
        // A template value unfit to be a name leaves `name` empty, so the check below refuses the
        // object.
        if (t.is_string() && ObjectPath::IsValidName(t.get<std::string>())) name = t.get<std::string>();
    }
    if (name.empty()) _reader.Fail("an object needs a \"name\"");
    _reader.PopField();

    const std::string path = Join(parentPath, name);
    _reader.SetObjectPath(path);
    CheckKeys(j, instance);
    std::unique_ptr<SceneObject> object = instance ? CopyTemplate(j, name) : std::make_unique<SceneObject>(name);
    ReadPlacement(j, *object);
    if (auto it = j.find("components"); it != j.end()) ReadComponents(*it, *object);
    // Comes after "components", so an override can reach a component added here, and before
    // "children", so its path sees only the children the template brought.
    if (auto it = j.find("override"); it != j.end()) ReadOverrides(*it, *object, path);
    if (auto it = j.find("children"); it != j.end()) ReadChildren(*it, *object, path);
    return object;
}

std::string ObjectTreeReader::ReadName(const nlohmann::json& j) {
    _reader.PushField("name");
    const nlohmann::json& name = j.at("name");
    if (!name.is_string()) _reader.Fail("expected a string");
    if (!ObjectPath::IsValidName(name.get<std::string>())) _reader.Fail("a name is not empty and holds no '/' or ':'");
    _reader.PopField();
    return name.get<std::string>();
}

// Refuses misspelt keys, which would otherwise be ignored without a word.
void ObjectTreeReader::CheckKeys(const nlohmann::json& j, bool instance) {
    for (auto& [key, value] : j.items()) {
        if (Contains(plainKeys, key) || (instance && Contains(instanceKeys, key))) continue;
        _reader.PushField(key);
        _reader.Fail(Contains(instanceKeys, key) ? "only a template instance has this key" : "unknown key");
    }
}

std::unique_ptr<SceneObject> ObjectTreeReader::CopyTemplate(const nlohmann::json& j, const std::string& name) {
    const nlohmann::json& t = j.at("template");
    _reader.PushField("template");
    if (!t.is_string()) _reader.Fail("expected a template name");
    // Holding the shared pointer keeps the template alive while its tree is copied.
    auto found = std::static_pointer_cast<Template>(_reader.FindAsset(Template::StaticType(), t.get<std::string>()));
    _reader.PopField();
    RemapTable remap;
    std::unique_ptr<SceneObject> copy = Instantiator::Copy(*found->root, remap);
    copy->SetName(name);
    return copy;
}

// Sets only what the JSON mentions, so an instance or override keeps the template's values for the
// rest.
void ObjectTreeReader::ReadPlacement(const nlohmann::json& j, SceneObject& object) {
    Transform& t = object.GetTransform();
    if (j.contains("active")) {
        bool active = true;
        ReadValue(j, "active", active, _reader);
        object.SetActive(active);
    }
    if (j.contains("layer")) {
        int layer = 0;
        ReadValue(j, "layer", layer, _reader);
        // ReadValue has popped the field by now, so it is pushed again for the range message.
        _reader.PushField("layer");
        if (layer < 0 || layer > 31) _reader.Fail("expected a layer from 0 to 31");
        _reader.PopField();
        object.SetLayer(layer);
    }
    if (j.contains("position")) {
        glm::vec3 position{0};
        ReadValue(j, "position", position, _reader);
        t.SetLocalPosition(position);
    }
    if (j.contains("rotation")) {
        // glm takes w first, so this is the identity rotation.
        glm::quat rotation{1, 0, 0, 0};
        ReadValue(j, "rotation", rotation, _reader);
        t.SetLocalRotation(rotation);
    }
    if (j.contains("scale")) {
        glm::vec3 scale{1};
        // One number scales evenly; it goes through the same float checks as the list form.
        if (j.at("scale").is_number()) {
            float even = 1;
            ReadValue(j, "scale", even, _reader);
            scale = glm::vec3(even);
        } else ReadValue(j, "scale", scale, _reader);
        t.SetLocalScale(scale);
    }
}

void ObjectTreeReader::ReadComponents(const nlohmann::json& list, SceneObject& object) {
    _reader.PushField("components");
    if (!list.is_array()) _reader.Fail("expected a list");
    // Popped before the entries are read so that field paths start at the kind: "Button.size", not
    // "components.Button.size".
    _reader.PopField();
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& entry = list[i];
        const bool bare = entry.is_string();
        if (!bare && !(entry.is_object() && entry.size() == 1)) {
            _reader.PushField(fmt::format("components[{}]", i));
            _reader.Fail("expected \"Kind\" or {\"Kind\": {fields}}");
        }
        const std::string kind = bare ? entry.get<std::string>() : entry.begin().key();
        const ComponentRegistry::Entry* registered = ComponentRegistry::Instance().Find(kind);
        if (!registered) _reader.Fail(fmt::format("unknown component \"{}\"", kind));
        // On an instance this adds to the template's components; changing one of those takes an
        // "override". The object owns the component, and the pointer is only borrowed to read its
        // fields.
        Component* component = object.AddComponent(registered->create());
        // A bare "Kind" keeps the values it was created with and skips CheckFields as well.
        if (!bare) ReadFields(entry.begin().value(), *component, kind);
    }
}

void ObjectTreeReader::ReadFields(const nlohmann::json& fields, Component& component, const std::string& kind) {
    _reader.PushField(kind);
    if (!fields.is_object()) _reader.Fail("expected an object of field values");
    // The component's own type is looked up first because an override may name a base kind and
    // find a derived component, whose extra fields are then accepted. The fallback finds an entry,
    // as both callers have already looked `kind` up.
    const ComponentRegistry::Entry* entry = ComponentRegistry::Instance().Find(component.GetType()->name);
    if (!entry) entry = ComponentRegistry::Instance().Find(kind);
    _reader.CheckKnownFields(fields, entry->fields);
    FieldVisitor visitor = FieldVisitor::Loading(fields, _reader);
    component.VisitFields(visitor);
    // Runs after the visitor, once the fields given in the file have been read.
    component.CheckFields(_reader);
    _reader.PopField();
}

// Each key names a target inside the instance: "Price/Icon:Button" is a component of a descendant,
// ":Button" one of the instance itself, and "Price" only the placement of that child.
void ObjectTreeReader::ReadOverrides(const nlohmann::json& overrides, SceneObject& instance, const std::string& path) {
    _reader.PushField("override");
    if (!overrides.is_object()) _reader.Fail("expected an object of \"Path:Kind\": {fields}");
    _reader.PopField();
    for (auto& [key, value] : overrides.items()) {
        ObjectPath target;
        std::string error;
        SceneObject* object = &instance;
        _reader.PushField(fmt::format("override \"{}\"", key));
        if (!target.Parse(key, true, error)) _reader.Fail(error);
        if (!target.Names().empty()) {
            std::vector<SceneObject*> children;
            for (auto& c : instance.Children()) children.push_back(c.get());
            // The walk starts at the instance's children, so a key does not begin with the
            // instance's own name.
            object = target.Walk(children, "\"" + instance.Name() + "\"", error);
            if (!object) _reader.Fail(error);
        }
        if (!value.is_object()) _reader.Fail("expected an object");
        _reader.PopField();
        // Messages should name the object being changed: key "Price:Button" on the instance
        // Canvas/Abm gives "Canvas/Abm/Price".
        std::string objectPath = path;
        for (const std::string& n : target.Names()) objectPath += "/" + n;
        _reader.SetObjectPath(objectPath);
        if (target.Kind().empty()) {
            for (auto& [k, v] : value.items())
                if (!Contains(placementKeys, k)) {
                    _reader.PushField(k);
                    _reader.Fail("an object override takes only active, layer, position, rotation and scale");
                }
            ReadPlacement(value, *object);
        } else {
            // Any component type is acceptable here, so the key's kind alone decides.
            Component* component = target.FindComponent(*object, Component::StaticType(), error);
            if (!component) _reader.Fail(error);
            ReadFields(value, *component, target.Kind());
        }
        // The next key's faults belong to the instance again.
        _reader.SetObjectPath(path);
    }
}

// Each child sets the reader's object path to its own and nothing restores it, which works because
// ReadObject reads children last and each sibling sets the path anew. The empty default name means
// a child needs a "name" or a "template" that supplies one.
void ObjectTreeReader::ReadChildren(const nlohmann::json& list, SceneObject& object, const std::string& path) {
    _reader.PushField("children");
    if (!list.is_array()) _reader.Fail("expected a list");
    _reader.PopField();
    for (size_t i = 0; i < list.size(); ++i)
        object.AddChild(ReadObject(list[i], path, "", fmt::format("children[{}]", i)));
}

} // namespace Engine
