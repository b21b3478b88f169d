/*
 * Turns the contacts left by a physics step into enter and exit calls. Collect gathers the
 * touching pairs into a sorted list without duplicates, AfterStep compares it with the previous
 * step's list, and Deliver informs both sides of each difference. Pairs are identified by their
 * colliders' serials alone.
 */
#include "Engine/Physics/TriggerTracker.h"
#include "Engine/Core/ComponentFault.h"
#include "Engine/Physics/BulletWorld.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include <algorithm>
#include <btBulletDynamicsCommon.h>

namespace Engine {

namespace {
// Null when the body sits on the collider's own object, so Deliver does not tell that object
// twice.
SceneObject* OwnerObject(const BulletWorld::Part& p) {
    SceneObject* own = &p.collider->GetSceneObject();
    SceneObject* body = p.owner ? &p.owner->rigidbody->GetSceneObject() : nullptr;
    return body != own ? body : nullptr;
}
} // namespace

void TriggerTracker::Collect(BulletWorld& world, std::vector<Pair>& out) const {
    btDispatcher& dispatcher = world.Dispatcher();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (o0->hasContactResponse() && o1->hasContactResponse()) continue; // no trigger in it
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // A manifold can keep points whose shapes are close but apart: a distance of 0.01 is a
            // gap and is skipped, while 0 or -0.01 counts as touching.
            if (pt.getDistance() > 0) continue;
            const BulletWorld::Part* p0 = world.PartAt(o0, pt.m_index0);
            const BulletWorld::Part* p1 = world.PartAt(o1, pt.m_index1);
            if (!p0 || !p1 || p0 == p1 || !(p0->trigger || p1->trigger)) continue;
            // Makes the pair independent of the reported order: serials 7 and 3 are stored as (3,
            // 7) either way, and colliders and owners follow their serials.
            if (p0->serial > p1->serial) std::swap(p0, p1);
            out.push_back({p0->serial, p1->serial, p0->collider, p1->collider, OwnerObject(*p0), OwnerObject(*p1)});
        }
    }
    for (auto [p0, p1] : world.TriggerTouches()) {
        if (p0 == p1 || !(p0->trigger || p1->trigger)) continue;
        if (p0->serial > p1->serial) std::swap(p0, p1);
        out.push_back({p0->serial, p1->serial, p0->collider, p1->collider, OwnerObject(*p0), OwnerObject(*p1)});
    }
    // The set differences in AfterStep need sorted input, and four contact points between the same
    // two colliders must count as one pair.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

void TriggerTracker::AfterStep(BulletWorld& world) {
    // The lists are kept from step to step, so a steady step allocates nothing.
    _now.clear();
    _entered.clear();
    _exited.clear();
    Collect(world, _now);
    // If the last step had (1,2) and (3,4) and this one has (3,4) and (3,7), then (3,7) entered,
    // (1,2) exited and (3,4) is not reported.
    std::set_difference(_now.begin(), _now.end(), _current.begin(), _current.end(), std::back_inserter(_entered));
    std::set_difference(_current.begin(), _current.end(), _now.begin(), _now.end(), std::back_inserter(_exited));
    _current.swap(_now); // before delivery: a handler may take colliders out again
    for (const Pair& p : _entered) Deliver(p, true);
    for (const Pair& p : _exited) Deliver(p, false);
}

void TriggerTracker::Forget(uint64_t serial) {
    // Erasing keeps the remaining order, so the list stays sorted for the next comparison.
    std::erase_if(_current, [serial](const Pair& p) { return p.a == serial || p.b == serial; });
}

void TriggerTracker::Deliver(const Pair& pair, bool enter) {
    Collider* a = pair.colliderA.Get();
    Collider* b = pair.colliderB.Get();
    // An earlier handler may have destroyed a collider; then neither side is told.
    if (!a || !b) return;
    Tell(&a->GetSceneObject(), *b, enter);
    Tell(pair.ownerA.Get(), *b, enter);
    Tell(&b->GetSceneObject(), *a, enter);
    Tell(pair.ownerB.Get(), *a, enter);
}

void TriggerTracker::Tell(SceneObject* object, Collider& other, bool enter) {
    if (!object) return;
    // By index: a handler may add components meanwhile.
    for (size_t i = 0; i < object->Components().size(); ++i) {
        Component* c = object->Components()[i].get();
        // Checked just before each call, since an earlier handler may have disabled this
        // component.
        if (!c->IsLive()) continue;
        if (enter) ComponentFault::Guard(c, "OnTriggerEnter", [&] { c->OnTriggerEnter(other); });
        else ComponentFault::Guard(c, "OnTriggerExit", [&] { c->OnTriggerExit(other); });
    }
}

} // namespace Engine
