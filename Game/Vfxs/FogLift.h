#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Routine.h"

namespace Game {

// Once the match is decided there is nothing left to hide: the opponent's buildings show and the
// clouds under this object rise out of view.
class FogLift : public Engine::Behaviour {
    SKY_COMPONENT(FogLift, Engine::Behaviour)
public:
    float rise = 12;       // world units upwards
    float duration = 1.5f; // seconds

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("rise", rise);
        v("duration", duration);
    }
    void CheckFields(Engine::LoadContext& ctx) const override;

    void Awake() override;
    void OnDestroy() override;
    bool Lifting() const { return _lifting; }

private:
    Engine::Routine Lift();

    bool _lifting = false;
    Engine::Connection _phase;
};

} // namespace Game
