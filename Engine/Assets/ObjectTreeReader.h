#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Engine {

class AssetReader;
class Component;
class SceneObject;

// Reads the object trees of scene and template files into scene objects outside any scene.
//
// An object:
//   { "name": "Panel", "active": true, "layer": 5,
//     "position": [0, 1, 0], "rotation": [30, 0, 0], "scale": [1, 1, 1],   (rotation: Euler degrees)
//     "components": [ "BoxCollider", { "BuildingPrice": { "price": 5, "priceText": "Canvas/Panel/Price:Text" } } ],
//     "children": [ ...objects... ] }
// Only "name" is required (a template file's root defaults to the template's name). Component
// fields go by the names the component declares; unknown ones are refused.
//
// A template instance, wherever an object may stand:
//   { "template": "Launcher", "name": "Launcher 2", "position": [...],
//     "override": { ":RocketBuilding": { "isShootReady": false },
//                   "Details:Animator": { "enabled": false }, "Details/Resupply": { "active": false } },
//     "components": [...added...], "children": [...added...] }
// Override keys are paths from the instance's root (":Kind" is a component of the root itself);
// an object override takes active, layer, position, rotation and scale.
//
// References (fields of type Ref<...>):
//   "Canvas/Panel"          an object, by names from the file's top-level objects (a template
//                           file's only top-level object is its root); for a component field the
//                           first component of the field's kind on that object
//   "Canvas/Panel:Button"   that object's first component of the kind Button
//   {"template": "Rocket"}  a template's root (or its component of the field's kind)
//   null                    nothing
// A path must name exactly one object at each step. Assets (meshes, materials, pictures, ...) are
// named by their file name: "Sea" is Assets/Materials/Sea.json for a material field.
class ObjectTreeReader {
public:
    explicit ObjectTreeReader(AssetReader& reader) : _reader(reader) {}

    // One object with its children. `parentPath` places it in the file ("" at the top);
    // `defaultName` names it when the file gives no name; `label` says where it is before its
    // name is known ("objects[3]").
    std::unique_ptr<SceneObject> ReadObject(const nlohmann::json& j, const std::string& parentPath,
                                            const std::string& defaultName, const std::string& label);

private:
    std::string ReadName(const nlohmann::json& j);
    std::unique_ptr<SceneObject> CopyTemplate(const nlohmann::json& j, const std::string& name);
    void CheckKeys(const nlohmann::json& j, bool instance);
    void ReadPlacement(const nlohmann::json& j, SceneObject& object);
    void ReadComponents(const nlohmann::json& list, SceneObject& object);
    void ReadFields(const nlohmann::json& fields, Component& component, const std::string& kind);
    void ReadOverrides(const nlohmann::json& overrides, SceneObject& instance, const std::string& path);
    void ReadChildren(const nlohmann::json& list, SceneObject& object, const std::string& path);

    AssetReader& _reader;
};

} // namespace Engine
