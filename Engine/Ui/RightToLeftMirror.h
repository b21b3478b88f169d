#pragma once
#include "Engine/Core/Component.h"

namespace Engine {

// Lays its children out mirrored while the shown language reads right to left: a caption on the
// left of its button moves to the right, the player's side of a card to the right, and labels
// below it that sat on their left edge sit on their right one. Only where order carries meaning;
// what stands centred stays. Follows a change of language at once.
class RightToLeftMirror : public Behaviour {
    SKY_COMPONENT(RightToLeftMirror, Behaviour)
public:
    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
    }

    void Awake() override;
    void Update() override;
    bool IsMirrored() const { return _mirrored; }

private:
    void Follow();
    void Flip();

    bool _mirrored = false;
};

} // namespace Engine
