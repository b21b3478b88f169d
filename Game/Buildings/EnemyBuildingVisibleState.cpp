/*
 * Switches an opponent building's renderers and effect object off in Start and on again when a fog
 * cloud's trigger leaves it. On a player's building the component destroys itself instead and
 * leaves the visuals as they are.
 */
#include "Game/Buildings/EnemyBuildingVisibleState.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Game/Buildings/BaseBuilding.h"
#include "Game/Fogs/FogCollision.h"

namespace Game {

SKY_REGISTER_COMPONENT(EnemyBuildingVisibleState);

void EnemyBuildingVisibleState::Start() {
    auto* building = GetComponent<BaseBuilding>();
    // Without a BaseBuilding the object is treated as the opponent's and hidden.
    if (building && building->isPlayer) {
        Engine::Destroy(this);
        return;
    }
    Show(false);
}

void EnemyBuildingVisibleState::OnTriggerExit(Engine::Component& other) {
    if (other.GetSceneObject().GetComponent<FogCollision>()) SetVisibleState();
}

void EnemyBuildingVisibleState::SetVisibleState() {
    _isVisible = true;
    Show(true);
}

void EnemyBuildingVisibleState::Show(bool on) {
    if (meshRenderer) meshRenderer->SetEnabled(on);
    if (meshRenderer2) meshRenderer2->SetEnabled(on);
    if (particleSystem) particleSystem->SetActive(on);
}

} // namespace Game
