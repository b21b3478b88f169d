#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Ui/Canvas.h"
#include <vector>

namespace Game {

// A pin over every opponent building the player has uncovered and not yet destroyed. Drawn in
// the interface, so the clouds drifting in front of the building never hide it.
class RevealedMarkersUi : public Engine::Behaviour {
    SKY_COMPONENT(RevealedMarkersUi, Engine::Behaviour)
public:
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::SceneObject> marker; // an inactive child, copied once per building shown
    float height = 1.2f;                     // world units above the building's foot
    float lift = 20;                         // layout units above that point

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("canvas", canvas, Engine::Required);
        v("marker", marker, Engine::Required);
        v("height", height);
        v("lift", lift);
    }

    void Awake() override;
    void LateUpdate() override;
    // The markers shown now, for the tests.
    size_t Shown() const { return _shown; }

private:
    std::vector<Engine::Ref<Engine::SceneObject>> _pool;
    size_t _shown = 0;
};

} // namespace Game
