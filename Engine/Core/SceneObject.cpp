/*
 * Keeps a tree of named nodes with their components and active state. The effective active flag is
 * cached in each node and pushed down the subtree when something above changes. For a node in a
 * scene, renames, activation and new components are reported after the node's own data is updated,
 * while a new child is handed to the scene whole. Without a scene the same calls change only the
 * data.
 */
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Scene.h"

namespace Engine {

SceneObject::SceneObject(std::string name) : _name(std::move(name)), _transform(*this) {}

SceneObject::~SceneObject() {
    // Without these clears the members would go in reverse order of declaration, components before
    // children.
    _children.clear();
    _components.clear();
}

void SceneObject::SetName(std::string name) {
    std::string old = std::exchange(_name, std::move(name));
    if (_scene) _scene->RenameObject(this, old);
}

std::string SceneObject::Path() const { return _parent ? _parent->Path() + "/" + _name : _name; }

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    bool was = _activeInHierarchy;
    RefreshActive(_parent ? _parent->_activeInHierarchy : true);
    // Under an inactive parent, SetActive(true) sets _activeSelf but the effective flag stays
    // false, so the scene is not told.
    if (!_scene || was == _activeInHierarchy) return;
    if (_activeInHierarchy) _scene->Activate(this);
    else _scene->Deactivate(this);
}

void SceneObject::RefreshActive(bool parentActive) {
    _activeInHierarchy = parentActive && _activeSelf;
    for (auto& c : _children) c->RefreshActive(_activeInHierarchy);
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->_object = this;
    _components.push_back(std::move(component));
    if (_scene) {
        // On an inactive object the component is registered but not created.
        _scene->Register(c);
        if (_activeInHierarchy) _scene->CreateComponent(c);
    }
    return c;
}

SceneObject* SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
    if (_scene) return _scene->Adopt(std::move(child), this);
    SceneObject* object = child.get();
    object->_parent = this;
    // The child's cached world values were worked out without this parent.
    object->_transform.Moved();
    _children.push_back(std::move(child));
    object->RefreshActive(_activeInHierarchy);
    return object;
}

// Returns the first match in the order of adding; a component of a derived type matches too.
Component* SceneObject::FindComponent(const TypeInfo* type) const {
    for (auto& c : _components)
        if (c->GetType()->IsA(type)) return c.get();
    return nullptr;
}

void SceneObject::CollectComponents(const TypeInfo* type, std::vector<Component*>& out) const {
    for (auto& c : _components)
        if (c->GetType()->IsA(type)) out.push_back(c.get());
}

Component* SceneObject::FindInChildren(const TypeInfo* type, bool includeInactive) const {
    // An inactive object cuts off its whole subtree, since nothing below it can be active in the
    // hierarchy.
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (Component* c = FindComponent(type)) return c;
    for (auto& child : _children)
        if (Component* c = child->FindInChildren(type, includeInactive)) return c;
    return nullptr;
}

void SceneObject::CollectInChildren(const TypeInfo* type, bool includeInactive, std::vector<Component*>& out) const {
    if (!includeInactive && !_activeInHierarchy) return;
    CollectComponents(type, out);
    for (auto& child : _children) child->CollectInChildren(type, includeInactive, out);
}

} // namespace Engine
