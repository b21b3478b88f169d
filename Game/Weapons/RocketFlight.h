#pragma once
#include "Engine/Animation/AnimationCurve.h"
#include "Engine/Core/Component.h"
#include <glm/vec3.hpp>

namespace Game {

class RocketBang;

// A flying rocket: a fixed-duration arc from where it was launched to its target point, then the
// impact. The rocket is in flight exactly while its scene object exists.
class RocketFlight : public Engine::Behaviour {
    SKY_COMPONENT(RocketFlight, Engine::Behaviour)
public:
    // The duration of a flight in seconds; interception and the opponent's beat are timed from it.
    static constexpr float FlightSpeed = 1.9f;
    static constexpr int launchVibration = 150, impactVibration = 350; // ms, the player's rockets only

    bool isTarget = false;                        // an anti-missile building has taken it; no other one reacts
    Engine::Ref<Engine::SceneObject> visibleArea; // left at the target point on impact
    Engine::AnimationCurve curve;                 // height over progress 0..1, times yFactor
    float yFactor = 1;
    float angle = -30; // pitch at launch, degrees; it ends at -angle
    Engine::Ref<Engine::SceneObject> viewsRoot;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("isTarget", isTarget);
        v("visibleArea", visibleArea);
        v("curve", curve);
        v("yFactor", yFactor);
        v("angle", angle);
        v("viewsRoot", viewsRoot);
    }

    // The launch every shooter makes: the template at the barrel, turned to the target, flying.
    // Null (with a red log line) when the template carries no RocketFlight.
    static RocketFlight* Launch(const Engine::SceneObject& rocketTemplate, glm::vec3 barrel, glm::vec3 target,
                                bool isPlayer);

    Engine::Routine FlightProcess(glm::vec3 point, bool isPlayer);
    void SetTarget(glm::vec3 point, bool isPlayer);

    // The rocket's end is claimed once, by its impact or by whatever shoots it down: only the
    // first claim returns true. The object itself goes at the end of the frame.
    bool Finish();
    bool IsFinished() const { return _finished; }
    bool Landed() const { return _landed; } // it reached its target point, not shot down
    float Progress() const { return _i; }
    glm::vec3 Target() const { return _target; }
    bool IsPlayer() const { return _isPlayer; }

    void Awake() override;

private:
    void FlightStep(glm::vec3 start, glm::vec3 point);
    void Impact(glm::vec3 point, bool isPlayer);

    RocketBang* _rocketBang = nullptr;
    float _i = 0;
    glm::vec3 _target{0};
    bool _isPlayer = false;
    bool _finished = false;
    bool _landed = false;
};

} // namespace Game
