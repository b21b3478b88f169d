#include "Game/Buildings/PreviewBuildBuildings.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Ui/Canvas.h"
#include "Game/Islands/IslandPart.h"
#include <algorithm>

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

glm::vec2 PreviewBuildBuildings::FingerOffset() {
    const auto* canvas = Engine::FindObjectOfType<Engine::Canvas>();
    return fingerOffset * (canvas ? canvas->ScaleFactor() : 1.0f);
}

// Left of the finger by a, shrinking over the last a before the right edge (x = w): the preview
// then runs twice as fast as the finger and meets the edge with it. Above by a, alike at the bottom.
glm::vec2 PreviewBuildBuildings::PreviewPoint(glm::vec2 finger) {
    const glm::vec2 a = glm::abs(FingerOffset());
    const float w = float(Engine::Runtime::Current().screen.width);
    const float x = a.x > 0 ? finger.x - a.x * std::clamp((w - finger.x) / a.x, 0.0f, 1.0f) : finger.x;
    const float y = a.y > 0 ? finger.y + a.y * std::clamp(finger.y / a.y, 0.0f, 1.0f) : finger.y;
    return {x, y};
}

glm::vec2 PreviewBuildBuildings::FingerFor(glm::vec2 preview) {
    const glm::vec2 a = glm::abs(FingerOffset());
    const float w = float(Engine::Runtime::Current().screen.width);
    const float x = preview.x <= w - 2 * a.x ? preview.x + a.x : (preview.x + w) / 2;
    const float y = preview.y >= 2 * a.y ? preview.y - a.y : preview.y / 2;
    return {x, y};
}

glm::vec3 PreviewBuildBuildings::Follow() {
    Engine::Camera* camera = ViewCamera();
    if (!camera) return parkedPosition;
    glm::vec2 screenPoint = PreviewPoint(Engine::Runtime::Current().input.PointerPosition());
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
