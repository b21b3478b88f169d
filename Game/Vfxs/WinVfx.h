#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Game/Buildings/BaseBuilding.h"
#include "Game/GameEvents/GameProcessStateEnum.h"

namespace Game {

// Celebrates a won match on each of the player's buildings; the opponent's stay as they are.
class WinVfx : public Engine::Behaviour {
    SKY_COMPONENT(WinVfx, Engine::Behaviour)
public:
    Engine::Ref<Engine::SceneObject> vfx;
    Engine::Ref<BaseBuilding> building;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("vfx", vfx);
        v("building", building);
    }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnGameProcessStateChanged(GameProcessStateEnum state);
    Engine::Connection _stateChanged;
};

} // namespace Game
