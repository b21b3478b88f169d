/*
 * Carries a component's requests to the scene and the scheduler that own the work. Enabling goes
 * through the scene, which keeps the live state; routines and delayed calls go to the scheduler of
 * the object's runtime, filed under this component so they can be found again by owner and name.
 */
#include "Engine/Core/Component.h"
#include "Engine/Core/Runtime.h"

namespace Engine {

namespace {
// An object in no scene falls back to the current runtime.
Runtime& RuntimeOf(const SceneObject* object) {
    return object && object->GetScene() ? object->GetScene()->GetRuntime() : Runtime::Current();
}
} // namespace

Transform& Component::GetTransform() const { return _object->GetTransform(); }
const std::string& Component::Name() const { return _object->Name(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    Scene* scene = _object ? _object->GetScene() : nullptr;
    // Before Awake, or outside a scene, only the flag changes.
    if (!scene || !_awoken) return;
    // Enabling is not enough to go live: the object must also be active in the hierarchy and no
    // destruction requested.
    scene->SetLive(this, enabled && _object->ActiveInHierarchy() && !_destroyRequested);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_object || !_object->ActiveInHierarchy() || !_object->GetScene()) {
        Log::Warning("<color=yellow>{}: a routine cannot start on an inactive object</color>", Name());
        return {};
    }
    return RuntimeOf(_object).scheduler.Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { RuntimeOf(_object).scheduler.Stop(handle); }

void Component::Invoke(const std::string& name, float delay, std::function<void()> call) {
    // The -1 stands where InvokeRepeating passes its rate, as this call does not repeat.
    RuntimeOf(_object).scheduler.Invoke(this, name, delay, -1, std::move(call));
}

void Component::InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> call) {
    RuntimeOf(_object).scheduler.Invoke(this, name, delay, rate, std::move(call));
}

// The name goes by pointer so that null, in the overload without a name, can mean every name.
void Component::CancelInvoke(const std::string& name) { RuntimeOf(_object).scheduler.CancelInvoke(this, &name); }
void Component::CancelInvoke() { RuntimeOf(_object).scheduler.CancelInvoke(this, nullptr); }
bool Component::IsInvoking(const std::string& name) const {
    return RuntimeOf(_object).scheduler.IsInvoking(this, name);
}

} // namespace Engine
