#pragma once
#include "Engine/Core/Component.h"
#include <vector>

namespace Game {

// Wraps each part of a cloud visual in an instance of PCloud (which carries the breathing), so
// every puff of a cloud moves on its own. Done once, when it first becomes active.
class CreateComponentCloud : public Engine::Behaviour {
    SKY_COMPONENT(CreateComponentCloud, Engine::Behaviour)
public:
    Engine::Ref<Engine::SceneObject> PCloud;
    // Its own transform first, then every descendant in hierarchy order; filled at start.
    std::vector<Engine::Transform*> allChildren;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("PCloud", PCloud);
    }

    void Start() override;
};

} // namespace Game
