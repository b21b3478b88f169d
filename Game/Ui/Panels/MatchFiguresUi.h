#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Ui/Text.h"
#include "Game/Ui/Panels/MatchFigures.h"

namespace Game {

// The match's figures on an end panel, written each time the panel shows. The labels beside
// them are the scene's, by key.
class MatchFiguresUi : public Engine::Behaviour {
    SKY_COMPONENT(MatchFiguresUi, Engine::Behaviour)
public:
    Engine::Ref<MatchFigures> figures;
    Engine::Ref<Engine::Text> rounds, fired, landed, destroyed, lost, time;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("figures", figures, Engine::Required);
        v("rounds", rounds);
        v("fired", fired);
        v("landed", landed);
        v("destroyed", destroyed);
        v("lost", lost);
        v("time", time);
    }

    void OnEnable() override;
};

} // namespace Game
