/*
 * Declares the tree node that ties a transform, components and child nodes together, with typed
 * lookups over them. The lookups on an object and its subtree pass T's TypeInfo to untyped private
 * searches and cast the result, which keeps the tree walks out of the templates. Ownership runs
 * downwards through unique_ptr, while the parent and scene links are plain back pointers.
 * Transform is a friend because reparenting edits _parent and _children directly.
 */
#pragma once
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/TypeInfo.h"
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Component;
class Scene;

// A named node of the scene tree, with a transform, a layer, an active flag and components.
// Objects outside a scene (templates) hold data only: their components are never created.
class SceneObject : public Object {
public:
    explicit SceneObject(std::string name = "Object");
    // Defined in the .cpp, where Component is a complete type, as destroying the
    // unique_ptr<Component> elements requires.
    ~SceneObject() override;
    // The transform, children and components point back at this object, so it has to stay at one
    // address.
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    static const TypeInfo* StaticType() {
        static const TypeInfo type{"SceneObject", nullptr};
        return &type;
    }

    const std::string& Name() const { return _name; }
    void SetName(std::string name);
    int Layer() const { return _layer; }
    // Affects this object only; children keep their own layers.
    void SetLayer(int layer) { _layer = layer; }
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene* GetScene() const { return _scene; }
    std::string Path() const; // names from the root, "A/B/C"

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyRequested() const { return _destroyRequested; }

    // Adds a component; on an active object in a scene it is created (Awake, OnEnable) at once.
    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(std::make_unique<T>()));
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object is tried first, then its children depth-first in list order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Starts at this object and climbs to the root, ignoring the active flags; null when nothing
    // matches.
    template <class T>
    T* GetComponentInParent() const;

    // Hangs a tree built outside any scene (by the asset loader) under this object; in a scene
    // the tree is adopted there, with its notifications.
    SceneObject* AddChild(std::unique_ptr<SceneObject> child);

    SceneObject* Parent() const { return _parent; }
    size_t ChildCount() const { return _children.size(); }
    // The index must be below ChildCount(): operator[] does no range check, while
    // Transform::GetChild throws.
    SceneObject* Child(size_t i) const { return _children[i].get(); }
    // This is the live list, so adding a child or moving one away invalidates iterators into it.
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return _children; }

private:
    friend class Scene;
    friend class Transform;
    friend class Instantiator;
    friend class Component;

    Component* FindComponent(const TypeInfo* type) const;
    void CollectComponents(const TypeInfo* type, std::vector<Component*>& out) const;
    Component* FindInChildren(const TypeInfo* type, bool includeInactive) const;
    void CollectInChildren(const TypeInfo* type, bool includeInactive, std::vector<Component*>& out) const;
    void RefreshActive(bool parentActive);

    std::string _name;
    Transform _transform;
    int _layer = 0;
    bool _activeSelf = true;
    // Equals _activeSelf combined with the parent's cached flag, or _activeSelf alone for a root.
    // RefreshActive restores this rule after either one changes.
    bool _activeInHierarchy = true;
    bool _destroyRequested = false;
    // Null for an object outside a scene.
    Scene* _scene = nullptr;
    // Does not own; null for a root. The parent owns this object through its _children.
    SceneObject* _parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* SceneObject::GetComponent() const {
    // The cast relies on FindComponent returning either null or a component whose type IsA T, so T
    // needs a StaticType() that describes T itself.
    return static_cast<T*>(FindComponent(T::StaticType()));
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<Component*> found;
    CollectComponents(T::StaticType(), found);
    std::vector<T*> out;
    for (auto* c : found) out.push_back(static_cast<T*>(c));
    return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    return static_cast<T*>(FindInChildren(T::StaticType(), includeInactive));
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Component*> found;
    CollectInChildren(T::StaticType(), includeInactive, found);
    std::vector<T*> out;
    for (auto* c : found) out.push_back(static_cast<T*>(c));
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->_parent)
        if (Component* c = o->FindComponent(T::StaticType())) return static_cast<T*>(c);
    return nullptr;
}

} // namespace Engine
