#include "Game/Buildings/DestroyedBuilding.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"

namespace Game {

SKY_REGISTER_COMPONENT(DestroyedBuilding);

void DestroyedBuilding::Start() { StartRoutine(DestroyProcess()); }

Engine::Routine DestroyedBuilding::DestroyProcess() {
    co_await Engine::WaitForSeconds{duration};
    // The falling pieces are looks only (no rule, trigger, ray or fog counts them): unwatched, they
    // stay where they stood until the burnt ground replaces them, at the same moment.
    const bool watched = !Engine::Runtime::Current().Unwatched();
    for (auto& rb : _rbs) {
        if (!rb || !watched) continue;
        rb->useGravity = true;
        rb->isKinematic = false;
    }
    co_await Engine::WaitForSeconds{duration};
    if (fireEarthPrefab) Engine::Instantiate(*fireEarthPrefab, GetTransform().Position(), glm::quat(1, 0, 0, 0));
    Engine::Destroy(&GetSceneObject());
}

} // namespace Game
