#include "Game/Buildings/PreviewBuildBuildings.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/Physics.h"
#include "Game/Islands/IslandPart.h"

namespace Game {

SKY_REGISTER_COMPONENT(PreviewBuildBuildings);

void PreviewBuildBuildings::Awake() { _camera = Engine::Camera::Main(); }

// The camera may come later in the scene than this component.
Engine::Camera* PreviewBuildBuildings::ViewCamera() {
    if (!_camera) _camera = Engine::Camera::Main();
    return _camera.Get();
}

void PreviewBuildBuildings::StartBuildingProcess(Engine::SceneObject* preview) {
    _isBuilding = true;
    if (_process) StopRoutine(_process);
    _process = StartRoutine(BuildingProcess(preview));
}

void PreviewBuildBuildings::StopBuildingProcess() { _isBuilding = false; }

glm::vec3 PreviewBuildBuildings::Follow() {
    Engine::Camera* camera = ViewCamera();
    if (!camera) return parkedPosition;
    glm::vec2 screenPoint = Engine::Runtime::Current().input.PointerPosition() + fingerOffset;
    Engine::RaycastHit hit;
    if (!IslandPart::RaycastUnder(*camera, screenPoint, rayLength, hit)) return parkedPosition;
    auto* part = hit.object ? hit.object->GetComponent<IslandPart>() : nullptr;
    if (!part || !part->IsPlayer()) return parkedPosition;
    return {hit.point.x, 0, hit.point.z};
}

Engine::Routine PreviewBuildBuildings::BuildingProcess(Engine::Ref<Engine::SceneObject> preview) {
    while (_isBuilding && preview) {
        preview->GetTransform().SetPosition(Follow());
        co_await Engine::WaitForFrame{};
    }
}

} // namespace Game
