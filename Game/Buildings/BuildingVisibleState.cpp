/*
 * Removes itself from opponent buildings at start; otherwise passes its collider, if any, to
 * VisibleArea.
 */
#include "Game/Buildings/BuildingVisibleState.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/Collider.h"
#include "Game/Buildings/BaseBuilding.h"
#include "Game/Fogs/VisibleArea.h"

namespace Game {

SKY_REGISTER_COMPONENT(BuildingVisibleState);

void BuildingVisibleState::Start() {
    auto* building = GetComponentInParent<BaseBuilding>();
    // isPlayer is set after Instantiate, so Awake would be too early. With no BaseBuilding found,
    // the component stays.
    if (building && !building->isPlayer) {
        Engine::Destroy(this);
        return;
    }
    if (auto* collider = GetComponent<Engine::Collider>()) VisibleArea::SeeNewBuilding(*collider);
}

} // namespace Game
