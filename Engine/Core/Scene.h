#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/SceneObject.h"
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class Runtime;
class Behaviour;

// The loaded scene: owns its root objects, runs the lifecycle and keeps per-type indexes so that a
// search costs what it returns.
class Scene {
public:
    explicit Scene(Runtime& runtime) : _runtime(runtime) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Runtime& GetRuntime() const { return _runtime; }

    // A new empty active object (under `parent` when given).
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // Takes a tree built outside the scene, attaches it and creates its components.
    // `place` runs once the tree hangs under `parent` and before anything is created.
    SceneObject* Adopt(std::unique_ptr<SceneObject> root, SceneObject* parent = nullptr,
                       const std::function<void(SceneObject&)>& place = {});
    // Takes several trees (a loaded scene file) as roots: every tree is attached before any
    // component is created, so each Awake sees the whole scene.
    void AdoptAll(std::vector<std::unique_ptr<SceneObject>> roots);

    // Carried out at the end of the frame (or `delay` seconds of game time later).
    void Destroy(SceneObject* object, float delay = 0);
    void Destroy(Component* component);

    template <class T>
    T* FindObjectOfType() const {
        return static_cast<T*>(FindFirst(T::StaticType()));
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        ForEachActive(T::StaticType(), [&](Component* c) { out.push_back(static_cast<T*>(c)); });
        return out;
    }
    // Each component of that kind on an active object, in creation order, with no list made:
    // for rules that look every frame. `f` must not add or remove components of the kind.
    template <class T, class F>
    void ForEachObjectOfType(F&& f) const {
        ForEachActive(T::StaticType(), [&](Component* c) { f(static_cast<T*>(c)); });
    }
    size_t CountObjectsOfType(const TypeInfo* type) const;
    SceneObject* Find(std::string_view nameOrPath) const; // active objects only
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return _roots; }
    size_t ObjectCount() const { return _objectCount; }

    // Frame loop steps.
    void RunStarts();
    void RunUpdates();
    void RunFixedUpdates();
    void RunLateUpdates();
    void FlushDestroys();
    // Destroys every object with its notifications (scene reload, shutdown).
    void Clear();

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;

    Component* FindFirst(const TypeInfo* type) const;
    template <class F>
    void ForEachActive(const TypeInfo* type, F&& f) const {
        auto it = _index.find(type);
        if (it == _index.end()) return;
        for (Component* c : it->second)
            if (c && c->_object->_activeInHierarchy) f(c);
    }

    void Attach(SceneObject* object);     // registers a tree that joined the scene
    void Activate(SceneObject* object);   // creates/enables what became active
    void Deactivate(SceneObject* object); // disables what stopped being active
    void Register(Component* component);
    void Unregister(Component* component);
    void CreateComponent(Component* component); // Awake then OnEnable
    void SetLive(Component* component, bool live);
    void DestroyNow(SceneObject* object);
    void DestroyComponentNow(Component* component);
    void RenameObject(SceneObject* object, const std::string& oldName);
    void Unname(SceneObject* object, const std::string& name);
    using BehaviourList = std::vector<std::pair<uint64_t, Behaviour*>>; // by creation order; null: destroyed
    void RunBehaviours(const BehaviourList& list, void (Behaviour::*step)(), const char* name);
    std::unique_ptr<SceneObject> Detach(SceneObject* object);
    // Moves `object` out of the list that owns it (null when it is not there).
    static std::unique_ptr<SceneObject> TakeOut(std::vector<std::unique_ptr<SceneObject>>& list,
                                                const SceneObject* object);
    void Compact();

    Runtime& _runtime;
    std::vector<std::unique_ptr<SceneObject>> _roots;
    std::unordered_map<const TypeInfo*, std::vector<Component*>> _index;
    std::unordered_map<std::string, std::vector<SceneObject*>> _names;
    BehaviourList _updates, _fixedUpdates, _lateUpdates; // the behaviours that have each pass
    std::vector<Component*> _pendingStart;
    std::vector<Component*> _starting; // kept, so that a frame's start pass allocates nothing
    std::vector<Ref<SceneObject>> _pendingDestroy;
    std::vector<Ref<Component>> _pendingComponentDestroy;
    std::vector<std::pair<Ref<SceneObject>, double>> _timedDestroy;
    size_t _objectCount = 0;
    uint64_t _nextOrder = 1;
    bool _needsCompact = false;
};

} // namespace Engine
