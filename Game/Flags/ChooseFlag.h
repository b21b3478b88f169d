#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Ui/PointerClickHandler.h"

namespace Game {

// One button of the flag chooser: a tap chooses the flag its image shows and closes the chooser.
class ChooseFlag : public Engine::Behaviour, public Engine::PointerClickHandler {
    SKY_COMPONENT(ChooseFlag, Engine::Behaviour)
public:
    // The chooser panel sits this many levels above each button.
    static constexpr int panelLevelsUp = 4;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
    }

    void OnPointerClick(const Engine::PointerEventData& data) override;
    void Choose();
};

} // namespace Game
