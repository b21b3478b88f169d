#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Game/Characters/BaseResources.h"
#include "Game/Enemy/EnemyAim.h"

namespace Game {

// A launcher that fires whenever its side is named by the weapon-reloaded event, paying a rocket
// from its side's count. Nothing in the game raises that event today.
class WeaponShooter : public Engine::Behaviour {
    SKY_COMPONENT(WeaponShooter, Engine::Behaviour)
public:
    Engine::Ref<Engine::SceneObject> bulletPrefab;
    Engine::Ref<Engine::SceneObject> barrel;
    Engine::Ref<BaseResources> resources;
    Engine::Ref<EnemyAim> aim;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("bulletPrefab", bulletPrefab);
        v("barrel", barrel);
        v("resources", resources);
        v("aim", aim);
    }

    bool IsPlayer() const { return _isPlayer; }
    void Shoot(bool isPlayer);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _isPlayer = false;
    Engine::Transform* _target = nullptr;
    Engine::Connection _weaponReloaded;
};

} // namespace Game
