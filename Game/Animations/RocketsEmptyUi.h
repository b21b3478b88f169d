#pragma once
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Game/GameEvents/GameProcessStateEnum.h"

namespace Game {

// The warning that the player owns no launcher: in battle and build phases it tells the
// animator each frame whether one is left ("IsIdle"); other phases leave the animator as it is.
class RocketsEmptyUi : public Engine::Behaviour {
    SKY_COMPONENT(RocketsEmptyUi, Engine::Behaviour)
public:
    Engine::Ref<Engine::Animator> animator;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("animator", animator);
    }

    static int IsIdle();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool _isWork = false;
    Engine::Connection _stateChanged;
};

} // namespace Game
