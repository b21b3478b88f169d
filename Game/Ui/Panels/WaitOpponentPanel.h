#pragma once
#include "Engine/Core/Component.h"

namespace Game {

// The waiting screen: pretends to search for an opponent for a random time, then moves to Vs.
class WaitOpponentPanel : public Engine::Behaviour {
    SKY_COMPONENT(WaitOpponentPanel, Engine::Behaviour)
public:
    float delayMin = 2; // seconds, both bounds included
    float delayMax = 5;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("delayMin", delayMin);
        v("delayMax", delayMax);
    }
    void CheckFields(Engine::LoadContext& ctx) const override;

    void Start() override;

private:
    Engine::Routine GoNext();
};

} // namespace Game
