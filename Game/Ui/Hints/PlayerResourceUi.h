#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Ui/Text.h"
#include "Game/Characters/BaseResources.h"
#include "Game/GameEvents/GameProcessStateEnum.h"

namespace Game {

// The player's gears, and launchers (all of them while building, the ready ones in battle).
class PlayerResourceUi : public Engine::Behaviour {
    SKY_COMPONENT(PlayerResourceUi, Engine::Behaviour)
public:
    Engine::Ref<Engine::Text> gearsText;
    Engine::Ref<Engine::Text> rocketsText;
    Engine::Ref<BaseResources> playerResources;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("gearsText", gearsText);
        v("rocketsText", rocketsText);
        v("playerResources", playerResources);
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static void Write(const Engine::Ref<Engine::Text>& label, int value);
    int CountLaunchers(bool readyOnly) const;

    GameProcessStateEnum _state = GameProcessStateEnum::Init; // until a change is heard
    Engine::Connection _stateChanged, _gearsChanged, _rocketsChanged;
};

} // namespace Game
