/*
 * Puts a pin over each uncovered opponent building, every frame, from a pool of copies of the
 * marker. LateUpdate counts from zero, hands out pool entries in the order the buildings are
 * visited, then switches off the entries left over. A pin therefore belongs to no particular
 * building, and the pool grows to the largest number shown at once and never shrinks.
 */
#include "Game/Ui/Hints/RevealedMarkersUi.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Camera.h"
#include "Game/Buildings/BaseBuilding.h"
#include "Game/Buildings/EnemyBuildingVisibleState.h"

namespace Game {

SKY_REGISTER_COMPONENT(RevealedMarkersUi);

void RevealedMarkersUi::Awake() {
    if (marker) marker->SetActive(false);
}

// After the buildings and the camera have moved this frame.
void RevealedMarkersUi::LateUpdate() {
    const Engine::Camera* camera = Engine::Camera::Main();
    _shown = 0;
    // Looked at every frame: visited in place, with no list made.
    if (camera && canvas && marker)
        Engine::Runtime::Current().GetScene().ForEachObjectOfType<BaseBuilding>([&](BaseBuilding* building) {
            auto* seen = building->GetComponent<EnemyBuildingVisibleState>();
            if (building->isPlayer || building->IsDestroyed() || !seen || !seen->IsVisible()) return;
            const glm::vec3 foot = building->GetTransform().Position();
            const glm::vec3 screen = camera->WorldToScreenPoint(foot + glm::vec3(0, height, 0));
            if (screen.z < 0) return; // behind the camera
            // Equality means every copy is already in use: with two copies, a third building adds
            // one.
            if (_shown == _pool.size()) _pool.emplace_back(Engine::Instantiate(*marker, &GetSceneObject()));
            Engine::SceneObject* pin = _pool[_shown++].Get();
            if (!pin) return;
            pin->SetActive(true);
            auto& t = pin->GetTransform();
            // The scale factor turns layout units into screen ones; the pin keeps its own depth.
            t.SetPosition({screen.x, screen.y + lift * canvas->ScaleFactor(), t.Position().z});
        });
    // Runs without a camera too: the count is then zero, so every pin is hidden.
    for (size_t i = _shown; i < _pool.size(); ++i)
        if (_pool[i]) _pool[i]->SetActive(false);
}

} // namespace Game
