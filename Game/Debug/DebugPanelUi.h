#pragma once
#include "Engine/Core/Component.h"

namespace Game {

// Keeps its panel only in a debug build or a run with --debug; otherwise the panel and
// everything under it is removed as soon as it is created.
class DebugPanelUi : public Engine::Behaviour {
    SKY_COMPONENT(DebugPanelUi, Engine::Behaviour)
public:
    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
    }

    void Awake() override;
};

} // namespace Game
