/*
 * Declares a button that shows a flag and opens a panel on a tap, with an event subscription so
 * its image follows a flag chosen elsewhere.
 */
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Render/Picture.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/PointerClickHandler.h"
#include <memory>

namespace Game {

// The settings panel's flag: shows the player's flag and opens the chooser when tapped.
class FlagButton : public Engine::Behaviour, public Engine::PointerClickHandler {
    SKY_COMPONENT(FlagButton, Engine::Behaviour)
public:
    // May be left unset; a tap then does nothing.
    Engine::Ref<Engine::SceneObject> chooseFlagPanel;
    Engine::Ref<Engine::Image> flagView;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("chooseFlagPanel", chooseFlagPanel);
        v("flagView", flagView);
    }

    void Awake() override;
    void OnDestroy() override;
    void OnPointerClick(const Engine::PointerEventData& data) override;
    void OnFlagChanged(const std::shared_ptr<Engine::Picture>& flag);

private:
    // Made in Awake and cut in OnDestroy, because the handler captures this object.
    Engine::Connection _flagChanged;
};

} // namespace Game
