/*
 * Shows a label where a rocket ended without landing and lifts it until its time is up. The event
 * handler projects the rocket's position to the screen once and sets _left, which Update counts
 * down; another interception moves the one label and restarts its time.
 */
#include "Game/Ui/Hints/InterceptedUi.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Camera.h"
#include "Game/GameEvents/EventRepository.h"
#include "Game/Weapons/RocketFlight.h"
#include <algorithm>

namespace Game {

SKY_REGISTER_COMPONENT(InterceptedUi);

void InterceptedUi::CheckFields(Engine::LoadContext& ctx) const {
    // Update divides by showTime.
    ctx.Require(showTime > 0, "showTime", "expected a time above 0");
}

void InterceptedUi::Awake() {
    if (view) view->SetActive(false);
    _finished = EventRepository::RocketFinished().Add([this](RocketFlight* rocket) {
        const Engine::Camera* camera = Engine::Camera::Main();
        if (!rocket || rocket->Landed() || !camera || !canvas) return;
        const glm::vec3 screen = camera->WorldToScreenPoint(rocket->GetTransform().Position());
        _at = glm::vec2(screen);
        _left = showTime;
        if (view) view->SetActive(true);
        // Run at once, so the label does not wait at its previous place for the next update.
        Update();
    });
}

void InterceptedUi::OnDestroy() { _finished.Disconnect(); }

void InterceptedUi::Update() {
    if (_left <= 0) return;
    _left -= Engine::Runtime::Current().time.deltaTime;
    if (view && canvas) {
        auto& t = view->GetTransform();
        // With lift 10, rise 70 and half of showTime left, this is 10 + 70 * 0.5 = 45 layout
        // units, scaled to pixels.
        const float up = (lift + rise * (1 - std::max(_left, 0.0f) / showTime)) * canvas->ScaleFactor();
        t.SetPosition({_at.x, _at.y + up, t.Position().z});
    }
    if (_left <= 0 && view) view->SetActive(false);
}

} // namespace Game
