/*
 * Decides whether a dragged preview may be dropped and recolours it to match. Enter and exit
 * events keep a count of blocking objects, and Update joins that count with the too-short flag
 * into one forbidden state. IsBlockedNow leaves the count aside and queries the physics world,
 * using the same Blocks test.
 */
#include "Game/Buildings/PreviewBuildingTrigger.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Game/Buildings/BuildingVisibleState.h"
#include "Game/Buildings/DisallowBuild.h"

namespace Game {

SKY_REGISTER_COMPONENT(PreviewBuildingTrigger);

void PreviewBuildingTrigger::Awake() {
    _baseRenderer = preview ? preview->GetComponent<Engine::Renderer>() : nullptr;
    // Kept so that ShowForbidden can put the normal look back.
    if (_baseRenderer) _origMaterials = _baseRenderer->GetMaterials();
}

// Only the player's buildings keep a BuildingVisibleState, so the opponent's never block.
bool PreviewBuildingTrigger::Blocks(const Engine::Component& other) {
    const Engine::SceneObject& o = other.GetSceneObject();
    return o.GetComponent<BuildingVisibleState>() || o.GetComponent<DisallowBuild>();
}

bool PreviewBuildingTrigger::IsBlockedNow() const {
    for (Engine::Collider* volume : GetSceneObject().GetComponents<Engine::Collider>()) {
        // Only live trigger volumes are probed; the preview's other colliders have no say in the
        // drop.
        if (!volume->isTrigger || !volume->IsLive()) continue;
        for (Engine::Collider* other : Engine::Physics::OverlapCollider(*volume))
            if (Blocks(*other)) return true;
    }
    return false;
}

void PreviewBuildingTrigger::OnTriggerEnter(Engine::Component& other) {
    if (Blocks(other)) ++_triggersCount;
}

// Never below 0: an exit whose enter went uncounted (the marker came while inside) frees nothing.
void PreviewBuildingTrigger::OnTriggerExit(Engine::Component& other) {
    if (Blocks(other) && _triggersCount > 0) --_triggersCount;
}

void PreviewBuildingTrigger::Update() {
    bool forbidden = _triggersCount != 0 || _tooShort;
    // _activeState is the inverse of forbidden, so equality here means the look is already right
    // and the materials need no new setting.
    if (forbidden == !_activeState) return;
    ShowForbidden(forbidden);
}

void PreviewBuildingTrigger::ShowForbidden(bool forbidden) {
    _activeState = !forbidden;
    if (forbiddenUi) forbiddenUi->SetActive(forbidden);
    if (_baseRenderer) _baseRenderer->SetMaterials(forbidden ? stopMaterials : _origMaterials);
}

} // namespace Game
