#pragma once
#include "Engine/Core/FieldTraits.h"
#include <memory>

namespace Engine {

class SceneObject;
class Component;

// Copies a scene object tree with its components. Fields are copied through each component's
// field list; references into the copied tree are remapped to the copies.
class Instantiator {
public:
    static std::unique_ptr<SceneObject> Copy(const SceneObject& original, RemapTable& remap);
    // Copies the fields of one component into another of the same type.
    static void CopyFields(const Component& from, Component& to, const RemapTable& remap);

private:
    static std::unique_ptr<SceneObject> CopyTree(const SceneObject& original, RemapTable& remap);
    static void CopyAllFields(const SceneObject& original, const RemapTable& remap);
};

} // namespace Engine
