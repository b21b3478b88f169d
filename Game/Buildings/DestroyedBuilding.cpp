#include "Game/Buildings/DestroyedBuilding.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"

namespace Game {

SKY_REGISTER_COMPONENT(DestroyedBuilding);

void DestroyedBuilding::Start() { StartRoutine(DestroyProcess()); }

Engine::Routine DestroyedBuilding::DestroyProcess() {
    co_await Engine::WaitForSeconds{duration};
    for (auto& rb : _rbs) {
        if (!rb) continue;
        rb->useGravity = true;
        rb->isKinematic = false;
    }
    co_await Engine::WaitForSeconds{duration};
    if (fireEarthPrefab) Engine::Instantiate(*fireEarthPrefab, GetTransform().Position(), glm::quat(1, 0, 0, 0));
    Engine::Destroy(&GetSceneObject());
}

} // namespace Game
