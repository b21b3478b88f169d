#pragma once
#include "Engine/Core/Component.h"

namespace Game {

// A cloud visual that breathes: each physics step it grows or shrinks on every axis by
// ScaleCoef a second, turning after a random while, so the fog never looks frozen.
class ScaleCloudy : public Engine::Behaviour {
    SKY_COMPONENT(ScaleCloudy, Engine::Behaviour)
public:
    static constexpr float minTurn = 0.5f, maxTurn = 2;

    // Run-time state; every copy starts from these.
    float SizeMax = 0; // growth so far, in seconds
    float SizeMin = 1; // 1 - SizeMax
    bool Y = true;     // growing
    // Tuning.
    float ScaleCoef = 5;
    bool Z = false;
    float SpeedRand = 0; // the turn's limit; drawn afresh at start whatever the scene says

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("ScaleCoef", ScaleCoef);
        v("Z", Z);
        v("SpeedRand", SpeedRand);
    }

    // A new random limit in [minTurn, maxTurn], kept and returned.
    float Randomach();

    void Start() override { Randomach(); }
    void FixedUpdate() override;
};

} // namespace Game
