#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Game/Weapons/RocketFlight.h"

namespace Game {

class WeaponShooter;

// Follows the last rocket its launcher's side started, until that rocket is finished.
class WeaponTimer : public Engine::Behaviour {
    SKY_COMPONENT(WeaponTimer, Engine::Behaviour)
public:
    float reloadDuration = 0;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("reloadDuration", reloadDuration);
    }

    float ReloadDuration() const { return reloadDuration; }
    float CurrentReload() const { return _currentReload; }
    bool IsRocket() const { return _isRocket; }
    RocketFlight* TrackedRocket() const { return _rocketFlight.Get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    float _currentReload = 0; // nothing reloads it yet
    Engine::Ref<WeaponShooter> _shooter;
    bool _isRocket = false;
    Engine::Ref<RocketFlight> _rocketFlight;
    Engine::Connection _rocketStarted, _rocketFinished;
};

} // namespace Game
