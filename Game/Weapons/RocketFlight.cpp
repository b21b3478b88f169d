#include "Game/Weapons/RocketFlight.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Game/GameEvents/EventRepository.h"
#include "Game/Settings/Vibration.h"
#include "Game/Weapons/RocketBang.h"
#include "Game/Weapons/RocketBangVfx.h"
#include <algorithm>

namespace Game {

SKY_REGISTER_COMPONENT(RocketFlight);

namespace {
const char* SideName(bool isPlayer) { return isPlayer ? "player" : "opponent"; }
} // namespace

RocketFlight* RocketFlight::Launch(const Engine::SceneObject& rocketTemplate, glm::vec3 barrel, glm::vec3 target,
                                   bool isPlayer) {
    Engine::SceneObject* rocket = Engine::Instantiate(rocketTemplate, barrel, glm::quat(1, 0, 0, 0));
    auto* flight = rocket->GetComponent<RocketFlight>();
    if (!flight) {
        Engine::Log::Error("<color=red>RocketFlight: template {} has no RocketFlight</color>", rocketTemplate.Name());
        Engine::Destroy(rocket);
        return nullptr;
    }
    rocket->GetTransform().LookAt(target);
    flight->StartRoutine(flight->FlightProcess(target, isPlayer));
    return flight;
}

void RocketFlight::Awake() { _rocketBang = GetComponent<RocketBang>(); }

void RocketFlight::SetTarget(glm::vec3 point, bool isPlayer) { StartRoutine(FlightProcess(point, isPlayer)); }

bool RocketFlight::Finish() {
    if (_finished) return false;
    _finished = true;
    return true;
}

Engine::Routine RocketFlight::FlightProcess(glm::vec3 point, bool isPlayer) {
    _isPlayer = isPlayer;
    _target = point;
    // The opponent's rocket is hidden, and silent about where it is, for the first half of its
    // flight: its views (with their panned flight loop) wake only then.
    if (isPlayer) Vibration::Vibrate(launchVibration);
    if (viewsRoot) viewsRoot->SetActive(isPlayer);
    const glm::vec3 start = GetTransform().Position();
    _i = 0;
    // Progress is flown time over the flight's duration, summed in double so that k frames of d
    // seconds reach exactly k * d / FlightSpeed rather than drifting below 1 on the last frame.
    double flown = 0;
    Engine::Log::Format("Rocket: {} launched from ({:.2f}, {:.2f}) at ({:.2f}, {:.2f})", SideName(isPlayer), start.x,
                        start.z, point.x, point.z);
    for (;;) {
        FlightStep(start, point);
        co_await Engine::WaitForFrame{};
        flown += Engine::Runtime::Current().time.deltaTime;
        _i = float(flown / FlightSpeed);
        if (_i >= 1) break;
    }
    GetTransform().SetPosition(point);
    co_await Engine::WaitForFrame{};
    Impact(point, isPlayer);
}

void RocketFlight::FlightStep(glm::vec3 start, glm::vec3 point) {
    Engine::Transform& t = GetTransform();
    const float k = std::clamp(_i, 0.0f, 1.0f);
    // The height is absolute: the arc does not ride on the launch or target height.
    t.SetPosition({start.x + (point.x - start.x) * k, curve.Evaluate(_i) * yFactor, start.z + (point.z - start.z) * k});
    const glm::vec3 e = t.EulerAngles();
    t.SetEulerAngles({angle + (-angle - angle) * k, e.y, e.z});
    if (_i >= 0.5f && viewsRoot && !viewsRoot->ActiveSelf()) viewsRoot->SetActive(true);
}

void RocketFlight::Impact(glm::vec3 point, bool isPlayer) {
    // Shot down earlier in this very frame: the interceptor has already published the end.
    if (!Finish()) return;
    _landed = true;
    // Told before the blast: its losses may decide the match, and the log says so at once.
    const size_t doomed = _rocketBang ? _rocketBang->FindNearbyBuildings(isPlayer).size() : 0;
    const bool land = GetComponent<RocketBangVfx>() && RocketBangVfx::IsIsland(point);
    Engine::Log::Format("Rocket: {} landed at ({:.2f}, {:.2f}) {}, destroyed {}", SideName(isPlayer), point.x, point.z,
                        land ? "on land" : "in the sea", doomed);
    if (_rocketBang) _rocketBang->Bang(isPlayer);
    if (visibleArea) Engine::Instantiate(*visibleArea, point, glm::quat(1, 0, 0, 0));
    if (isPlayer) Vibration::Vibrate(impactVibration);
    EventRepository::RocketFinished().Raise(this);
    Engine::Destroy(&GetSceneObject());
}

} // namespace Game
