/*
 * Keeps one watch entry for each opponent rocket announced by the start event. LateUpdate places a
 * mark at the rocket's target once its progress reaches showFrom, pulses it, and drops both mark
 * and entry when the flight is over. Marks still standing when this component is destroyed are
 * destroyed with it.
 */
#include "Game/Vfxs/LandingWarning.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Game/GameEvents/EventRepository.h"
#include <algorithm>
#include <cmath>

namespace Game {

SKY_REGISTER_COMPONENT(LandingWarning);

void LandingWarning::Awake() {
    _started = EventRepository::RocketStarted().Add([this](RocketFlight* rocket, Engine::Transform*, bool isPlayer) {
        if (rocket && !isPlayer) _watched.push_back({rocket, {}});
    });
}

void LandingWarning::OnDestroy() {
    _started.Disconnect();
    for (auto& w : _watched)
        if (w.mark) Engine::Destroy(w.mark.Get());
}

void LandingWarning::LateUpdate() {
    // With pulse 0.15 the horizontal scale swings between 0.85 and 1.15. One value serves the
    // whole frame, so the marks pulse in step.
    const float swell = 1 + pulse * std::sin(float(Engine::Runtime::Current().time.time) * pulseRate);
    for (auto& w : _watched) {
        RocketFlight* rocket = w.rocket.Get();
        const bool flying = rocket && !rocket->IsFinished() && !rocket->GetSceneObject().IsDestroyRequested();
        if (!flying) {
            if (w.mark) Engine::Destroy(w.mark.Get());
            w.mark = {};
            // The empty rocket reference is what the erase after the loop looks for; erasing here
            // would disturb the iteration.
            w.rocket = {};
            continue;
        }
        if (!w.mark && rocket->Progress() >= showFrom && marker)
            w.mark = Engine::Instantiate(*marker, rocket->Target(), glm::quat(1, 0, 0, 0));
        if (w.mark) w.mark->GetTransform().SetLocalScale(glm::vec3(swell, 1, swell));
    }
    std::erase_if(_watched, [](const Watch& w) { return !w.rocket; });
}

size_t LandingWarning::Shown() const {
    return size_t(std::count_if(_watched.begin(), _watched.end(), [](const Watch& w) { return bool(w.mark); }));
}

} // namespace Game
