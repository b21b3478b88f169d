#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/FieldVisitor.h"
#include "Engine/Ui/Button.h"
#include "Game/GameEvents/GameProcessStateEnum.h"

namespace Game {

// The pause button of a match and its panel: RESUME, the sound and vibration switches, and GIVE UP
// behind a confirmation. While the panel is open the game is frozen (its clock, rules and
// routines stand still); Escape or a back gesture opens and closes it.
class PauseMenu : public Engine::Behaviour {
    SKY_COMPONENT(PauseMenu, Engine::Behaviour)
public:
    Engine::Ref<Engine::Button> pauseButton;
    Engine::Ref<Engine::SceneObject> panel;
    Engine::Ref<Engine::SceneObject> confirmation;
    Engine::Ref<Engine::Button> resume;
    Engine::Ref<Engine::Button> giveUp;
    Engine::Ref<Engine::Button> confirmGiveUp;
    Engine::Ref<Engine::Button> cancelGiveUp;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("pauseButton", pauseButton, Engine::Required);
        v("panel", panel, Engine::Required);
        v("confirmation", confirmation);
        v("resume", resume, Engine::Required);
        v("giveUp", giveUp);
        v("confirmGiveUp", confirmGiveUp);
        v("cancelGiveUp", cancelGiveUp);
    }

    bool IsOpen() const { return panel && panel->ActiveSelf(); }
    void Open();
    void Resume();
    // Escape or back: closes the confirmation, else the panel, else opens it during a match.
    void Back();

    void Awake() override;
    void OnDestroy() override;

private:
    void OnPhase(GameProcessStateEnum phase);
    void ShowConfirmation(bool on);
    void GiveUpConfirmed();

    bool _inMatch = false;
    std::vector<Engine::Connection> _connections;
};

} // namespace Game
