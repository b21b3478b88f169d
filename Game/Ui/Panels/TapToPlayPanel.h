#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Ui/Button.h"

namespace Game {

// The start screen: a tap on its button starts the search for an opponent.
class TapToPlayPanel : public Engine::Behaviour {
    SKY_COMPONENT(TapToPlayPanel, Engine::Behaviour)
public:
    Engine::Ref<Engine::Button> tapToPlayButton;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("tapToPlayButton", tapToPlayButton);
    }

    void Awake() override;
    void OnDestroy() override;
    void Play();

private:
    Engine::Connection _click;
};

} // namespace Game
