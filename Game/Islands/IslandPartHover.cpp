/*
 * Decides each frame whether this part should be lit and recolours it when the answer changes.
 * Each phase change swaps the policy that says which parts qualify, and Update combines that
 * policy with a ray under the held pointer. Until the first phase change arrives there is no
 * policy, so the part stays unlit.
 */
#include "Game/Islands/IslandPartHover.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshRenderer.h"
#include "Game/GameEvents/EventRepository.h"
#include "Game/Islands/IslandPart.h"
#include "Game/Islands/PartHovers/AttackPartHover.h"
#include "Game/Islands/PartHovers/BuildPartHover.h"
#include "Game/Islands/PartHovers/FalsePartHover.h"
#include "Game/Islands/PartHovers/InitPartHover.h"

namespace Game {

SKY_REGISTER_COMPONENT(IslandPartHover);

void IslandPartHover::Awake() {
    _part = GetComponent<IslandPart>();
    // Slot 3 is the fourth material, hence the size test before it is read. If it is absent, the
    // default colour stays white.
    if (auto* renderer = GetComponent<Engine::MeshRenderer>();
        renderer && renderer->Materials().size() >= 4 && renderer->Materials()[3])
        _defaultColor = renderer->Materials()[3]->color;
    _stateChanged = EventRepository::GameProcessStateChanged().Add([this](GameProcessStateEnum s) { SetPartHover(s); });
}

void IslandPartHover::OnDestroy() { _stateChanged.Disconnect(); }

// Phases without a policy (the screens before and after play) never light a part.
void IslandPartHover::SetPartHover(GameProcessStateEnum state) {
    // Only the policy changes here. A part lit under the old one is put right by the next watched
    // Update.
    switch (state) {
    case GameProcessStateEnum::Init: _policy = std::make_unique<InitPartHover>(); break;
    case GameProcessStateEnum::BattleReady: _policy = std::make_unique<FalsePartHover>(); break;
    case GameProcessStateEnum::Battle: _policy = std::make_unique<AttackPartHover>(); break;
    case GameProcessStateEnum::Build: _policy = std::make_unique<BuildPartHover>(); break;
    default: _policy.reset(); break;
    }
}

// The light is the hover's only effect: a run no one watches casts no ray for it.
void IslandPartHover::Update() {
    if (Engine::Runtime::Current().Unwatched()) return;
    // The cheap tests come first, so a ray is cast only for a part that the policy allows.
    bool hover = _policy && _part && _policy->CanHover(*_part) && PointerOverPart();
    if (hover != _isHover) Apply(hover);
}

bool IslandPartHover::PointerOverPart() const {
    const auto& input = Engine::Runtime::Current().input;
    auto* camera = Engine::Camera::Main();
    if (!camera || !input.PointerHeld()) return false;
    Engine::RaycastHit hit;
    if (!IslandPart::RaycastUnder(*camera, input.PointerPosition(), rayLength, hit)) return false;
    // Either the hit object or the collider's own object may be this part; a hit on another part
    // does not light this one.
    return hit.object == &GetSceneObject() || (hit.collider && &hit.collider->GetSceneObject() == &GetSceneObject());
}

// Called only when the state flips, so the renderer is not recoloured every frame.
void IslandPartHover::Apply(bool hover) {
    _isHover = hover;
    if (auto* renderer = GetComponent<Engine::MeshRenderer>()) renderer->SetColor(hover ? hoverColor : _defaultColor);
}

} // namespace Game
