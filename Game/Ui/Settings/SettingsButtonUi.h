/*
 * Names the panel for the inherited click handler. Shows() is not overridden, so the base's true
 * applies and a click turns the panel on.
 */
#pragma once
#include "Game/Ui/Settings/PanelButtonUi.h"

namespace Game {

// Opens the settings panel.
class SettingsButtonUi : public PanelButtonUi {
    SKY_COMPONENT(SettingsButtonUi, PanelButtonUi)
public:
    Engine::Ref<Engine::SceneObject> settingsPanel;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("settingsPanel", settingsPanel);
    }

protected:
    Engine::SceneObject* Panel() const override { return settingsPanel.Get(); }
};

} // namespace Game
