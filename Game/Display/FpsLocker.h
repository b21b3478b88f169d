#pragma once
#include "Engine/Core/Component.h"

namespace Game {

// Holds the frame rate at `target`, with vertical sync off; a change made elsewhere is undone on
// the next frame.
class FpsLocker : public Engine::Behaviour {
    SKY_COMPONENT(FpsLocker, Engine::Behaviour)
public:
    int target = 30;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("target", target);
    }

    void Awake() override;
    void Update() override;
};

} // namespace Game
