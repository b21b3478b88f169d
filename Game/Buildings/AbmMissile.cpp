#include "Game/Buildings/AbmMissile.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/ParticleSystem.h"
#include "Game/GameEvents/EventRepository.h"
#include "Game/Weapons/RocketFlight.h"
#include <algorithm>
#include <glm/geometric.hpp>

namespace Game {

SKY_REGISTER_COMPONENT(AbmMissile);

namespace {
// A rocket that struck this frame stays in the scene until the frame ends, but its flight is over.
RocketFlight* Alive(const Engine::Ref<Engine::SceneObject>& rocket) {
    if (!rocket || rocket->IsDestroyRequested()) return nullptr;
    auto* flight = rocket->GetComponent<RocketFlight>();
    return flight && !flight->IsFinished() ? flight : nullptr;
}
} // namespace

// Half a flight to catch it: its progress reaches 1 no earlier than the rocket's own.
Engine::Routine AbmMissile::ShootDownRocket(Engine::Ref<Engine::SceneObject> rocket) {
    Engine::Transform& self = GetTransform();
    const glm::vec3 p0 = self.Position();
    float i = 0;
    for (;;) {
        RocketFlight* target = Alive(rocket);
        if (!target) break;
        glm::vec3 r = target->GetTransform().Position();
        self.SetPosition(p0 + (r - p0) * std::clamp(i, 0.f, 1.f));
        self.LookAt(r);
        if (glm::distance(self.Position(), r) <= radius) break;
        co_await Engine::WaitForFrame{};
        i += Engine::Runtime::Current().time.deltaTime / (RocketFlight::FlightSpeed * 0.5f);
        if (i >= 1) break;
    }
    Finish(Alive(rocket));
}

void AbmMissile::Finish(RocketFlight* rocket) {
    if (bangVfx) {
        bangVfx->GetTransform().SetParent(nullptr);
        bangVfx->SetActive(true);
    }
    if (trail) {
        for (auto* smoke : trail->GetComponentsInChildren<Engine::ParticleSystem>()) smoke->Stop();
        trail->GetTransform().SetParent(bangVfx ? &bangVfx->GetTransform() : nullptr);
        if (!bangVfx) Engine::Destroy(trail.Get());
    }
    // The end of a rocket is claimed once: when it struck in this very frame, or strikes later in
    // it, only one of the impact and the interception publishes and destroys it.
    if (rocket && rocket->Finish()) {
        Engine::Log::Write("Abm: intercepted");
        EventRepository::RocketFinished().Raise(rocket);
        Engine::Destroy(&rocket->GetSceneObject());
    }
    Engine::Destroy(&GetSceneObject());
}

} // namespace Game
