#pragma once
#include "Game/Buildings/BaseBuilding.h"

namespace Game {

// The launcher: fires one rocket per battle phase.
class RocketBuilding : public BaseBuilding {
    SKY_COMPONENT(RocketBuilding, BaseBuilding)
public:
    bool isShootReady = false;               // a new launcher starts as its template says
    Engine::Ref<Engine::SceneObject> rocket; // the rocket shown on the launcher

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("isShootReady", isShootReady);
        v("rocket", rocket);
    }

    bool IsShootReady() const { return isShootReady; }
    // Readiness and the rocket on show always agree.
    void ApplyShootReady(bool state);

    // The side's ready launcher farthest forward in world z, or null. Launchers level in z keep
    // the scene's order, so the first of them fires first.
    static RocketBuilding* FrontMostReady(bool isPlayer);
    // Whether the side owns a launcher at all, or (readyOnly) one that may fire now.
    static bool Any(bool isPlayer, bool readyOnly = false);
};

} // namespace Game
