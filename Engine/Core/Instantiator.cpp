/*
 * Clones an object tree in two passes that share one table from each original to its copy. The
 * first pass builds the objects and components and fills the table, and the second copies the
 * component fields. By then the table covers the whole tree, so a field may refer to an object
 * that comes later in it.
 */
#include "Engine/Core/Instantiator.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/SceneObject.h"

namespace Engine {

std::unique_ptr<SceneObject> Instantiator::Copy(const SceneObject& original, RemapTable& remap) {
    auto copy = CopyTree(original, remap);
    CopyAllFields(original, remap);
    return copy;
}

std::unique_ptr<SceneObject> Instantiator::CopyTree(const SceneObject& original, RemapTable& remap) {
    auto copy = std::make_unique<SceneObject>(original._name);
    remap[&original] = copy.get();
    copy->_layer = original._layer;
    copy->_activeSelf = original._activeSelf;
    const Transform& from = original._transform;
    Transform& to = copy->_transform;
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    for (auto& c : original._components) {
        std::unique_ptr<Component> cc = c->CreateInstance();
        remap[c.get()] = cc.get();
        cc->_object = copy.get();
        copy->_components.push_back(std::move(cc));
    }
    for (auto& child : original._children) {
        auto cc = CopyTree(*child, remap);
        cc->_parent = copy.get();
        // The local values were set before this child had a parent, so its transform is notified
        // again once linked.
        cc->_transform.Moved();
        copy->_children.push_back(std::move(cc));
    }
    return copy;
}

void Instantiator::CopyFields(const Component& from, Component& to, const RemapTable& remap) {
    std::vector<void*> fields;
    FieldVisitor collect = FieldVisitor::Collecting(fields);
    // Both visits must meet the fields in the same order, because the collected list holds bare
    // addresses without names or types.
    const_cast<Component&>(from).VisitFields(collect);
    FieldVisitor copy = FieldVisitor::Copying(fields, remap);
    to.VisitFields(copy);
}

void Instantiator::CopyAllFields(const SceneObject& original, const RemapTable& remap) {
    // at() throws if CopyTree did not enter this component first.
    for (auto& c : original._components) CopyFields(*c, *static_cast<Component*>(remap.at(c.get())), remap);
    for (auto& child : original._children) CopyAllFields(*child, remap);
}

} // namespace Engine
