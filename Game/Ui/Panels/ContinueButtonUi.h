#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/FieldVisitor.h"
#include "Engine/Ui/Button.h"

namespace Game {

// CONTINUE on the start screen, shown while the last launch left a match to continue.
class ContinueButtonUi : public Engine::Behaviour {
    SKY_COMPONENT(ContinueButtonUi, Engine::Behaviour)
public:
    Engine::Ref<Engine::Button> continueButton;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("continueButton", continueButton, Engine::Required);
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Connection _click;
};

} // namespace Game
