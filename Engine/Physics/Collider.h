#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Physics/ColliderShape.h"

namespace Engine {

class Rigidbody;

// Base of the collision volumes. A live collider is in its runtime's physics world, on its
// object's layer; a trigger reports overlaps (OnTriggerEnter/OnTriggerExit) instead of pushing.
class Collider : public Component {
public:
    using Super = Component;
    static const TypeInfo* StaticType() {
        static const TypeInfo type{"Collider", Component::StaticType()};
        return &type;
    }
    const TypeInfo* GetType() const override { return StaticType(); }

    bool isTrigger = false;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("isTrigger", isTrigger);
    }

    virtual ColliderShape Shape() const = 0;
    // The live body this collider moves with, if any (nearest in the object or its parents).
    Rigidbody* AttachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Applies changed fields at once instead of at the next step, so queries see them.
    void Refresh();
};

} // namespace Engine
