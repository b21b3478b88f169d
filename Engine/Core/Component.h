#pragma once
#include "Engine/Core/FieldVisitor.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/TypeInfo.h"
#include <functional>
#include <memory>
#include <string>

namespace Engine {

class SceneObject;
class Transform;
class Runtime;

// A part of a scene object. Lifecycle notifications follow docs/runtime.md.
class Component : public Object {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    static const TypeInfo* StaticType() {
        static const TypeInfo type{"Component", nullptr};
        return &type;
    }
    virtual const TypeInfo* GetType() const { return StaticType(); }
    virtual std::unique_ptr<Component> CreateInstance() const = 0;
    virtual void VisitFields(FieldVisitor&) {}
    // Of a behaviour: the update passes it takes part in (all, unless its class says fewer).
    virtual unsigned BehaviourPasses() const { return 7; }
    // After its fields were read from an asset: refuse values that make the game unplayable.
    virtual void CheckFields(LoadContext&) const {}
    template <class V>
    void Fields(V& v) {
        v("enabled", _enabled);
    }
    template <class T>
    bool IsA() const {
        return GetType()->IsA(T::StaticType());
    }

    SceneObject& GetSceneObject() const { return *_object; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    // Live: enabled and the object active in the hierarchy.
    bool IsLive() const { return _live; }
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsDestroyRequested() const { return _destroyRequested; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Timed routines run on this component and end when its object is destroyed or deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    // Delayed calls by name, cancelled on destruction.
    void Invoke(const std::string& name, float delay, std::function<void()> call);
    void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> call);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    // Notifications. Behaviour components get the per-frame ones too.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Component& /*other collider*/) {}
    virtual void OnTriggerExit(Component& /*other collider*/) {}
    virtual bool IsBehaviour() const { return false; }

private:
    friend class SceneObject;
    friend class Scene;
    friend class Instantiator;

    SceneObject* _object = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;
    bool _destroyRequested = false;
    uint64_t _order = 0;       // creation order in the scene
    int64_t _createdFrame = 0; // frame of Awake; Start waits for a later frame
};

// A component with per-frame notifications: the game's rules are behaviours.
class Behaviour : public Component {
public:
    static const TypeInfo* StaticType() {
        static const TypeInfo type{"Behaviour", Component::StaticType()};
        return &type;
    }
    const TypeInfo* GetType() const override { return StaticType(); }
    bool IsBehaviour() const final { return true; }
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
};

} // namespace Engine

#include "Engine/Core/SceneObject.h"

namespace Engine {
template <class T>
T* Component::GetComponent() const {
    return _object->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _object->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return _object->GetComponentInParent<T>();
}
} // namespace Engine

// Components register themselves with SKY_REGISTER_COMPONENT; bring it along with the class.
#include "Engine/Core/ComponentRegistry.h"
