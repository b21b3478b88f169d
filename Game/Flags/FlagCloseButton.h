/*
 * Declares a tap handler that holds a reference to the panel it hides.
 */
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Ui/PointerClickHandler.h"

namespace Game {

// Closes the flag chooser without changing the choice.
class FlagCloseButton : public Engine::Behaviour, public Engine::PointerClickHandler {
    SKY_COMPONENT(FlagCloseButton, Engine::Behaviour)
public:
    // Exposed through Fields and checked before use, so a button without a panel ignores the tap.
    Engine::Ref<Engine::SceneObject> chooseFlagPanel;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("chooseFlagPanel", chooseFlagPanel);
    }

    void OnPointerClick(const Engine::PointerEventData& data) override;
};

} // namespace Game
