#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Ui/Button.h"

namespace Game {

// A button that shows or hides a panel: its handler goes on the click of the button on its own
// object at creation and comes off at destruction. The kinds say which panel and which way.
class PanelButtonUi : public Engine::Behaviour {
    SKY_COMPONENT(PanelButtonUi, Engine::Behaviour)
public:
    void Awake() override;
    void OnDestroy() override;
    // Both kinds' handler has this name, the closing one too.
    void OpenSettings();

protected:
    virtual Engine::SceneObject* Panel() const { return nullptr; }
    virtual bool Shows() const { return true; }

private:
    Engine::Ref<Engine::Button> _button;
    Engine::Connection _click;
};

} // namespace Game
