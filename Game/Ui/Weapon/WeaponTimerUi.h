#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Ui/Image.h"
#include "Game/Weapons/WeaponTimer.h"

namespace Game {

// Where a reload display for an event-driven launcher would go. The timer never reloads, so
// there is nothing to show yet.
class WeaponTimerUi : public Engine::Behaviour {
    SKY_COMPONENT(WeaponTimerUi, Engine::Behaviour)
public:
    Engine::Ref<Engine::Image> image;
    Engine::Ref<WeaponTimer> weaponTimer;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("image", image);
        v("weaponTimer", weaponTimer);
    }
};

} // namespace Game
