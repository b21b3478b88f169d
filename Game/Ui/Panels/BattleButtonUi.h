#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"

namespace Game {

// The build panel's battle button: one tap starts one battle. It listens again each time the
// build panel is shown.
class BattleButtonUi : public Engine::Behaviour {
    SKY_COMPONENT(BattleButtonUi, Engine::Behaviour)
public:
    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
    }

    void OnEnable() override;
    void OnDisable() override;
    void ActivateBattleState();

private:
    Engine::Connection _click;
};

} // namespace Game
