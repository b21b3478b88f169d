#pragma once
#include "Game/Ui/Settings/PanelButtonUi.h"

namespace Game {

// Hides a panel. Hiding the settings panel is what stores the nickname typed on it.
class CloseButtonUi : public PanelButtonUi {
    SKY_COMPONENT(CloseButtonUi, PanelButtonUi)
public:
    Engine::Ref<Engine::SceneObject> panel;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("panel", panel);
    }

protected:
    Engine::SceneObject* Panel() const override { return panel.Get(); }
    bool Shows() const override { return false; }
};

} // namespace Game
