#pragma once
#include "Engine/Core/Object.h"
#include <cstdint>
#include <vector>

namespace Engine {

class BulletWorld;
class Collider;
class SceneObject;

// Finds the trigger pairs touching after a step, from the dispatcher's contact manifolds (so only
// pairs the broadphase found are looked at), and reports the ones that began or ended.
class TriggerTracker {
public:
    void AfterStep(BulletWorld& world);
    // A collider left the world: its pairs go without an exit.
    void Forget(uint64_t serial);
    size_t PairCount() const { return _current.size(); }

private:
    struct Pair {
        uint64_t a, b; // serials, a < b
        Ref<Collider> colliderA, colliderB;
        Ref<SceneObject> ownerA, ownerB; // the bodies' objects, when they differ
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
    };

    void Collect(BulletWorld& world, std::vector<Pair>& out) const;
    static void Deliver(const Pair& pair, bool enter);
    static void Tell(SceneObject* object, Collider& other, bool enter);

    std::vector<Pair> _current;                // sorted
    std::vector<Pair> _now, _entered, _exited; // a step's working lists
};

} // namespace Engine
