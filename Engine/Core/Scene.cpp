/*
 * Takes objects and their components through their life in a scene, from joining it to being
 * freed. Attaching a tree gives each component a rising order number and enters it in the type
 * index and the update lists; activation then runs Awake and OnEnable, and a later RunStarts runs
 * Start. Behaviours are stepped only once they are both live and started. Destroy merely queues,
 * and FlushDestroys does the removal, so pointers held by a running pass stay valid until then.
 * Callbacks may add, disable or destroy things at any moment, which is why state is read again
 * after them and destroyed behaviours leave null entries until Compact.
 */
#include "Engine/Core/Scene.h"
#include "Engine/Core/ComponentFault.h"
#include "Engine/Core/Runtime.h"
#include <algorithm>

namespace Engine {

// Clear runs callbacks and reaches the runtime's scheduler, so the scene has to go before the
// scheduler does.
Scene::~Scene() { Clear(); }

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
    return Adopt(std::make_unique<SceneObject>(std::move(name)), parent);
}

// The order matters: the tree is linked and registered first, then placed, and only then
// activated, so an Awake already finds its final parent and position. `root` must not be null.
SceneObject* Scene::Adopt(std::unique_ptr<SceneObject> root, SceneObject* parent,
                          const std::function<void(SceneObject&)>& place) {
    SceneObject* object = root.get();
    object->_parent = parent;
    object->_transform.Moved();
    if (parent) parent->_children.push_back(std::move(root));
    else _roots.push_back(std::move(root));
    object->RefreshActive(parent ? parent->_activeInHierarchy : true);
    Attach(object);
    if (place) place(*object);
    // `place` may have deactivated the object. An inactive tree stays registered but gets no Awake
    // until something activates it.
    if (object->_activeInHierarchy) Activate(object);
    return object;
}

void Scene::AdoptAll(std::vector<std::unique_ptr<SceneObject>> roots) {
    std::vector<SceneObject*> adopted;
    for (auto& root : roots) {
        SceneObject* object = root.get();
        object->_parent = nullptr;
        object->_transform.Moved();
        _roots.push_back(std::move(root));
        object->RefreshActive(true);
        Attach(object);
        adopted.push_back(object);
    }
    // An Awake may already have deactivated a later root.
    for (SceneObject* object : adopted)
        if (object->_activeInHierarchy) Activate(object);
}

// Runs no callbacks. A parent's components are numbered before those of its children, and that
// order carries through to searches and updates.
void Scene::Attach(SceneObject* object) {
    object->_scene = this;
    ++_objectCount;
    _names[object->_name].push_back(object);
    for (auto& c : object->_components) Register(c.get());
    for (auto& child : object->_children) Attach(child.get());
}

// Numbers only rise, so appending keeps every list sorted by order, which the binary searches in
// Unregister depend on. The component is listed under its own type and each base type, so a search
// for a base also finds derived components.
void Scene::Register(Component* c) {
    c->_order = _nextOrder++;
    for (const TypeInfo* t = c->GetType(); t; t = t->base) _index[t].push_back(c);
    if (!c->IsBehaviour()) return;
    const unsigned passes = c->BehaviourPasses();
    auto* b = static_cast<Behaviour*>(c);
    // One bit per pass: a value of 5 (1 + 4) enters the behaviour in _updates and _lateUpdates but
    // not in _fixedUpdates.
    if (passes & 1u) _updates.emplace_back(c->_order, b);
    if (passes & 2u) _fixedUpdates.emplace_back(c->_order, b);
    if (passes & 4u) _lateUpdates.emplace_back(c->_order, b);
}

namespace {
// Lists kept in creation order can be searched by order instead of scanned.
template <class List>
auto FindByOrder(List& list, uint64_t order) {
    // Gives the first entry whose order is not below the one asked for, so callers must still
    // check that it is theirs: with orders 3, 7, 9, asking for 8 yields the entry of 9.
    return std::lower_bound(list.begin(), list.end(), order,
                            [](const auto& entry, uint64_t o) { return entry.first < o; });
}
} // namespace

void Scene::Unregister(Component* c) {
    for (const TypeInfo* t = c->GetType(); t; t = t->base) {
        auto found = _index.find(t);
        if (found == _index.end()) continue;
        auto& list = found->second;
        auto it = std::lower_bound(list.begin(), list.end(), c->_order,
                                   [](const Component* x, uint64_t o) { return x->_order < o; });
        if (it != list.end() && *it == c) list.erase(it);
    }
    if (c->IsBehaviour()) {
        // The update loops may be running: leave a hole and compact at the end of the frame.
        for (BehaviourList* list : {&_updates, &_fixedUpdates, &_lateUpdates}) {
            auto it = FindByOrder(*list, c->_order);
            if (it != list->end() && it->second == c) {
                // Only the pointer is cleared. The entry keeps its order number, so the list stays
                // sorted and searchable with holes in it.
                it->second = nullptr;
                _needsCompact = true;
            }
        }
    }
    // Recent creations sit at the back of the start list.
    if (!c->_started)
        if (auto it = std::find(_pendingStart.rbegin(), _pendingStart.rend(), c); it != _pendingStart.rend())
            _pendingStart.erase(std::next(it).base());
}

// Expects object->_name to hold the new name already. The object goes to the back of that name's
// list, so Find prefers active objects that had the name earlier.
void Scene::RenameObject(SceneObject* object, const std::string& oldName) {
    Unname(object, oldName);
    _names[object->_name].push_back(object);
}

void Scene::Unname(SceneObject* object, const std::string& name) {
    auto it = _names.find(name);
    if (it == _names.end()) return;
    std::erase(it->second, object);
    if (it->second.empty()) _names.erase(it);
}

void Scene::CreateComponent(Component* c) {
    if (c->_awoken) return;
    // Set before Awake runs, so an Awake that causes its own object to be activated again cannot
    // be run twice.
    c->_awoken = true;
    c->_createdFrame = _runtime.time.frameCount;
    _pendingStart.push_back(c);
    ComponentFault::Guard(c, "Awake", [c] { c->Awake(); });
    // Awake may have disabled the component, deactivated its object or asked for destruction, so
    // all three are checked afterwards.
    if (c->_enabled && c->_object->_activeInHierarchy && !c->_destroyRequested) SetLive(c, true);
}

// The flag changes before the callback, so a nested call for the same state returns at once and
// OnEnable and OnDisable strictly alternate.
void Scene::SetLive(Component* c, bool live) {
    if (c->_live == live) return;
    c->_live = live;
    if (live) ComponentFault::Guard(c, "OnEnable", [c] { c->OnEnable(); });
    else ComponentFault::Guard(c, "OnDisable", [c] { c->OnDisable(); });
}

// Sizes and the active flag are read again on each turn, because a callback may add components or
// children, or deactivate the object and so end the walk.
void Scene::Activate(SceneObject* object) {
    for (size_t i = 0; i < object->_components.size() && object->_activeInHierarchy; ++i) {
        Component* c = object->_components[i].get();
        if (!c->_awoken) CreateComponent(c);
        else if (c->_enabled && !c->_destroyRequested) SetLive(c, true);
    }
    for (size_t i = 0; i < object->_children.size() && object->_activeInHierarchy; ++i) {
        SceneObject* child = object->_children[i].get();
        if (child->_activeInHierarchy) Activate(child);
    }
}

// Visits the whole subtree; for components that were not live SetLive does nothing. Routines are
// stopped here, while CancelInvoke is left to DestroyComponentNow.
void Scene::Deactivate(SceneObject* object) {
    for (size_t i = 0; i < object->_components.size(); ++i) {
        Component* c = object->_components[i].get();
        SetLive(c, false);
        _runtime.scheduler.StopAll(c);
    }
    for (size_t i = 0; i < object->_children.size(); ++i) Deactivate(object->_children[i].get());
}

void Scene::Destroy(SceneObject* object, float delay) {
    if (!object || object->_destroyRequested || object->_scene != this) return; // templates are not ours
    if (delay > 0) {
        // The object is not marked yet, so a Destroy without delay can still take it sooner. At
        // game time 12 with a delay of 1.5 it falls due at 13.5.
        _timedDestroy.emplace_back(object, _runtime.time.time + delay);
        return;
    }
    object->_destroyRequested = true;
    // Marked components can no longer be made live by Activate or CreateComponent, but those
    // already live keep being stepped until the flush. Children are marked only in DestroyNow.
    for (auto& c : object->_components) c->_destroyRequested = true;
    _pendingDestroy.emplace_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->_destroyRequested || component->_object->_scene != this) return;
    component->_destroyRequested = true;
    _pendingComponentDestroy.emplace_back(component);
}

size_t Scene::CountObjectsOfType(const TypeInfo* type) const {
    size_t n = 0;
    ForEachActive(type, [&](Component*) { ++n; });
    return n;
}

Component* Scene::FindFirst(const TypeInfo* type) const {
    auto it = _index.find(type);
    if (it == _index.end()) return nullptr;
    for (Component* c : it->second)
        if (c && c->_object->_activeInHierarchy) return c;
    return nullptr;
}

// For "A/B/C" the name index gives the objects called A, and "B/C" is looked up below each one
// that is a root. A root without an active match does not end the search; the next one of that
// name is tried. Without a slash the whole text is the name.
SceneObject* Scene::Find(std::string_view nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    std::string first(nameOrPath.substr(0, slash));
    auto it = _names.find(first);
    if (it == _names.end()) return nullptr;
    for (SceneObject* o : it->second) {
        if (slash != std::string_view::npos) {
            if (o->_parent) continue; // a path starts at a root
            Transform* t = o->_transform.Find(nameOrPath.substr(slash + 1));
            if (t && t->GetSceneObject()._activeInHierarchy) return &t->GetSceneObject();
        } else if (o->_activeInHierarchy) {
            return o;
        }
    }
    return nullptr;
}

void Scene::RunStarts() {
    std::vector<Component*>& starting = _starting;
    // Components created by a Start land in the emptied _pendingStart and wait for a later pass.
    // Unregister does not search _starting, so components must not be destroyed immediately while
    // this loop runs.
    starting.swap(_pendingStart);
    for (size_t i = 0; i < starting.size(); ++i) {
        Component* c = starting[i];
        if (!c) continue;
        // Not live yet, or created during this frame: start later.
        if (!c->_live || c->_createdFrame >= _runtime.time.frameCount) {
            // A component created in frame 41 starts in frame 42 at the earliest; one that is not
            // live is queued again on each pass until it is.
            _pendingStart.push_back(c);
            continue;
        }
        c->_started = true;
        ComponentFault::Guard(c, "Start", [c] { c->Start(); });
    }
    starting.clear();
}

void Scene::RunUpdates() { RunBehaviours(_updates, &Behaviour::Update, "Update"); }
void Scene::RunFixedUpdates() { RunBehaviours(_fixedUpdates, &Behaviour::FixedUpdate, "FixedUpdate"); }
void Scene::RunLateUpdates() { RunBehaviours(_lateUpdates, &Behaviour::LateUpdate, "LateUpdate"); }

// Goes by index because a step may add behaviours and make the list reallocate. Nothing may be
// erased from the list meanwhile. The flags are read just before each call, so a behaviour
// disabled by an earlier one is skipped in the same pass.
void Scene::RunBehaviours(const BehaviourList& list, void (Behaviour::*step)(), const char* name) {
    size_t count = list.size(); // behaviours added meanwhile wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = list[i].second;
        if (b && b->_live && b->_started) ComponentFault::Guard(b, name, [b, step] { (b->*step)(); });
    }
}

// Does not free the component; the caller does so afterwards. Unregistering comes last, since it
// reads the type and order, and until then searches from OnDestroy can still find the component.
// One that was never awoken gets no OnDestroy.
void Scene::DestroyComponentNow(Component* c) {
    SetLive(c, false);
    _runtime.scheduler.StopAll(c);
    _runtime.scheduler.CancelInvoke(c, nullptr);
    if (c->_awoken) ComponentFault::Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
    Unregister(c);
}

void Scene::DestroyNow(SceneObject* object) {
    // Set first, so that a Destroy of this object from one of the callbacks below is ignored
    // instead of queued.
    object->_destroyRequested = true;
    while (!object->_children.empty()) DestroyNow(object->_children.back().get());
    // By index: an OnDestroy may still add a component, which is then destroyed too.
    for (size_t i = 0; i < object->_components.size(); ++i) {
        Component* c = object->_components[i].get();
        c->_destroyRequested = true;
        DestroyComponentNow(c);
    }
    // ...or give it a child, which would otherwise be freed still listed in the scene.
    while (!object->_children.empty()) DestroyNow(object->_children.back().get());
    Detach(object).reset();
}

// Leaves the type index and update lists alone, so components must be unregistered before the
// returned object is freed. Only one object is subtracted from the count, as DestroyNow has
// already detached the children one by one.
std::unique_ptr<SceneObject> Scene::Detach(SceneObject* object) {
    Unname(object, object->_name);
    --_objectCount;
    return TakeOut(object->_parent ? object->_parent->_children : _roots, object);
}

std::unique_ptr<SceneObject> Scene::TakeOut(std::vector<std::unique_ptr<SceneObject>>& list,
                                            const SceneObject* object) {
    auto it = std::find_if(list.begin(), list.end(), [object](const auto& o) { return o.get() == object; });
    if (it == list.end()) return nullptr;
    // Ownership is moved out before the erase, which would otherwise free the object.
    std::unique_ptr<SceneObject> self = std::move(*it);
    list.erase(it);
    return self;
}

void Scene::FlushDestroys() {
    double now = _runtime.time.time;
    for (auto& [ref, due] : _timedDestroy)
        if (ref && due <= now + 1e-6) {
            // Without a delay this adds to _pendingDestroy, never to the list being walked. The
            // small tolerance lets an object due at 13.5 go when the clock reads 13.4999995.
            Destroy(ref.Get());
            ref = nullptr;
        }
    std::erase_if(_timedDestroy, [](auto& p) { return !p.first; });

    // OnDisable and OnDestroy may request more destruction, so rounds repeat until both queues are
    // empty. Each round works on swapped-out lists, which new requests cannot disturb.
    while (!_pendingDestroy.empty() || !_pendingComponentDestroy.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(_pendingComponentDestroy);
        for (auto& ref : components)
            if (Component* c = ref.Get()) {
                // The owner is read while the component still exists; the erase below frees it.
                SceneObject* owner = c->_object;
                DestroyComponentNow(c);
                auto& list = owner->_components;
                std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            }
        std::vector<Ref<SceneObject>> objects;
        objects.swap(_pendingDestroy);
        // An object may already have gone with its parent earlier in the round, so each reference
        // is checked before use.
        for (auto& ref : objects)
            if (SceneObject* o = ref.Get()) DestroyNow(o);
    }
    Compact();
}

void Scene::Compact() {
    if (!_needsCompact) return;
    for (BehaviourList* list : {&_updates, &_fixedUpdates, &_lateUpdates})
        std::erase_if(*list, [](const auto& entry) { return entry.second == nullptr; });
    _needsCompact = false;
}

// Must not run inside an update pass, as it empties the lists being walked. Roots added by an
// OnDestroy are destroyed by the same loop. _nextOrder is not reset, so order numbers keep rising
// across scene loads.
void Scene::Clear() {
    while (!_roots.empty()) DestroyNow(_roots.back().get());
    _pendingDestroy.clear();
    _pendingComponentDestroy.clear();
    _timedDestroy.clear();
    _pendingStart.clear();
    _updates.clear();
    _fixedUpdates.clear();
    _lateUpdates.clear();
    _index.clear();
    _names.clear();
    _needsCompact = false;
}

} // namespace Engine
