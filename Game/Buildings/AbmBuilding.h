#pragma once
#include "Engine/Core/Event.h"
#include "Game/Buildings/BaseBuilding.h"
#include "Game/GameEvents/GameProcessStateEnum.h"
#include <glm/vec3.hpp>

namespace Engine {
class Transform;
}

namespace Game {

class GameProcess;
class RocketFlight;

// The anti-missile building: when the other side launches at a point within its radius, it takes
// that rocket as its target, spends a charge and sends an interceptor after it.
class AbmBuilding : public BaseBuilding {
    SKY_COMPONENT(AbmBuilding, BaseBuilding)
public:
    static constexpr float launchDelay = 0.95f; // between the decision and the interceptor's launch

    float radius = 1;
    int rocketsPerRound = 1;
    Engine::Ref<Engine::SceneObject> abmMissilePrefab;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("radius", radius);
        v("rocketsPerRound", rocketsPerRound);
        v("abmMissilePrefab", abmMissilePrefab);
    }

    float Radius() const { return radius; }
    int CurrentCharge() const { return _currentCharge; }

    void OnRocketStarted(RocketFlight* rocketFlight, Engine::Transform* target, bool player);
    Engine::Routine ActivateRocketWithDelay(Engine::Ref<RocketFlight> rocketFlight);
    void ActivateRocket(RocketFlight* rocketFlight);
    void OnGameStateChanged(GameProcessStateEnum state);
    void ApplyRocket(Engine::SceneObject* rocket) { _rocket = rocket; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::SceneObject> _rocket; // handed over by the event-driven launcher
    glm::vec3 _position{0};                   // on the ground plane
    int _currentCharge = 0;
    Engine::Ref<GameProcess> _gameProcess;
    Engine::Connection _stateChanged, _rocketStarted;
};

} // namespace Game
