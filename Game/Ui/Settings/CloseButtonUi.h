#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Ui/Button.h"

namespace Game {

// Hides a panel from the button on its own object. The handler shares the opener's name.
class CloseButtonUi : public Engine::Behaviour {
    SKY_COMPONENT(CloseButtonUi, Engine::Behaviour)
public:
    Engine::Ref<Engine::SceneObject> panel;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("panel", panel);
    }

    void Awake() override;
    void OnDestroy() override;
    void OpenSettings();

private:
    Engine::Ref<Engine::Button> _button;
    Engine::Connection _click;
};

} // namespace Game
