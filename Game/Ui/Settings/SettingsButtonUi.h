#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Ui/Button.h"

namespace Game {

// Opens the settings panel from the button on its own object.
class SettingsButtonUi : public Engine::Behaviour {
    SKY_COMPONENT(SettingsButtonUi, Engine::Behaviour)
public:
    Engine::Ref<Engine::SceneObject> settingsPanel;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("settingsPanel", settingsPanel);
    }

    void Awake() override;
    void OnDestroy() override;
    void OpenSettings();

private:
    Engine::Ref<Engine::Button> _button;
    Engine::Connection _click;
};

} // namespace Game
