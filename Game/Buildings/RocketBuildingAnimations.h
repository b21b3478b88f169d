#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Game/GameEvents/GameProcessStateEnum.h"

namespace Engine {
class Animator;
}

namespace Game {

// A launcher's recharge: at every build phase its animator leaves "IsIdle" for one second.
class RocketBuildingAnimations : public Engine::Behaviour {
    SKY_COMPONENT(RocketBuildingAnimations, Engine::Behaviour)
public:
    static constexpr float rechargeDuration = 1;

    Engine::Ref<Engine::SceneObject> view; // shown when a recharge starts

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("view", view);
    }

    // The animator parameter "IsIdle", hashed once for every launcher.
    static int IsIdle();

    void Recharge();
    Engine::Routine RechargeProcess();
    void OnGameProcessStateChanged(GameProcessStateEnum state);

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Animator* _animator = nullptr;
    Engine::Connection _stateChanged;
};

} // namespace Game
