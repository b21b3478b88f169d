#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Game/GameEvents/GameProcessStateEnum.h"
#include "Game/Games/BattleStateCheck.h"
#include "Game/Weapons/WeaponAimTrack.h"
#include <glm/vec3.hpp>
#include <memory>

namespace Game {

class RocketBuilding;
class RocketFlight;

// The player's firing, on the aim point: hold longer than shootDelay and release to launch from
// the front-most ready launcher at the aim point.
class PlayerShooter : public Engine::Behaviour {
    SKY_COMPONENT(PlayerShooter, Engine::Behaviour)
public:
    Engine::Ref<WeaponAimTrack> weaponAim;
    Engine::Ref<Engine::SceneObject> bulletPrefab; // the rocket template
    Engine::Ref<Engine::SceneObject> view;         // shown while the pointer is held
    float shootDelay = 0.3f;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("weaponAim", weaponAim);
        v("bulletPrefab", bulletPrefab);
        v("view", view);
        v("shootDelay", shootDelay);
    }

    // The ready player launcher with the greatest world z; the first found among equals.
    RocketBuilding* GetRocketBuilding() const;
    void ShowTrail(RocketBuilding& rocketBuilding);
    void Shoot(RocketBuilding& rocketBuilding, glm::vec3 barrel, glm::vec3 target);
    RocketFlight* InstantiateRocket(glm::vec3 barrel, glm::vec3 target);
    void OnGameProcessStateChanged(GameProcessStateEnum state);
    float HoldTime() const { return _d; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void ShowAim(bool shown);

    bool _isBattleProcessState = false;
    std::unique_ptr<BattleStateCheck> _battleStateCheck;
    float _d = 0;
    Engine::Connection _stateChanged;
};

} // namespace Game
