#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Text.h"
#include <cstdint>

namespace Game {

// The LANGUAGE row's button: shows the chosen language by its own name, and a tap moves on to
// the next shipped one, shown at once on every label.
class LanguageButtonUi : public Engine::Behaviour {
    SKY_COMPONENT(LanguageButtonUi, Engine::Behaviour)
public:
    Engine::Ref<Engine::Text> label;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("label", label);
    }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void ChooseNext();

private:
    void ShowChosen();

    Engine::Ref<Engine::Button> _button;
    Engine::Connection _click;
    uint64_t _shownFor = 0; // the Translations generation the label shows
};

} // namespace Game
