#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Game/Weapons/RocketFlight.h"
#include <vector>

namespace Game {

// A mark on the ground where an opponent's rocket will come down, from the moment the rocket
// shows in the sky until it lands or is shot down. Hidden rockets get none: the mark would tell
// what the hiding is for.
class LandingWarning : public Engine::Behaviour {
    SKY_COMPONENT(LandingWarning, Engine::Behaviour)
public:
    Engine::Ref<Engine::SceneObject> marker; // template: the mark
    float showFrom = 0.5f;                   // flight progress at which opponent rockets show
    float pulse = 0.15f;                     // how much the mark swells and shrinks
    float pulseRate = 10;                    // radians per second

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("marker", marker, Engine::Required);
        v("showFrom", showFrom);
        v("pulse", pulse);
        v("pulseRate", pulseRate);
    }

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
    size_t Shown() const;

private:
    struct Watch {
        Engine::Ref<RocketFlight> rocket;
        Engine::Ref<Engine::SceneObject> mark;
    };
    std::vector<Watch> _watched;
    Engine::Connection _started;
};

} // namespace Game
