/*
 * Turns a pointer drag into movement of this object, the aim point. Phase changes switch the
 * object on and off, Update starts a routine on a press if a player's launcher is ready, and the
 * routine then follows the pointer until it is released.
 */
#include "Game/Inputs/WeaponTargetInput.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Camera.h"
#include "Game/Buildings/RocketBuilding.h"
#include "Game/GameEvents/EventRepository.h"
#include <algorithm>

namespace Game {

SKY_REGISTER_COMPONENT(WeaponTargetInput);

void WeaponTargetInput::Awake() {
    _camera = Engine::Camera::Main();
    // Kept until OnDestroy, not dropped when the object goes inactive, because this handler is
    // what switches it on again.
    _stateChanged =
        EventRepository::GameProcessStateChanged().Add([this](GameProcessStateEnum state) { GameStateChanged(state); });
}

void WeaponTargetInput::OnDestroy() { _stateChanged.Disconnect(); }

void WeaponTargetInput::GameStateChanged(GameProcessStateEnum state) {
    GetSceneObject().SetActive(state == GameProcessStateEnum::Battle);
}

void WeaponTargetInput::Update() {
    if (!Engine::Runtime::Current().input.PointerDown()) return;
    const auto launchers = Engine::FindObjectsOfType<RocketBuilding>();
    if (std::any_of(launchers.begin(), launchers.end(),
                    [](const RocketBuilding* l) { return l->isPlayer && l->IsShootReady(); }))
        StartRoutine(InputProcess());
}

glm::vec3 WeaponTargetInput::PointerWorld() const {
    const glm::vec2 screen = Engine::Runtime::Current().input.PointerPosition();
    // Without a camera z stays 0, so a drag can change only x.
    return _camera ? _camera->ScreenToWorldPoint({screen, 0}) : glm::vec3(screen, 0);
}

Engine::Routine WeaponTargetInput::InputProcess() {
    Engine::Transform& t = GetTransform();
    // Both starting points are taken once, so the drag counts as an offset from where the press
    // began.
    const glm::vec3 p0 = t.Position();
    const glm::vec3 c0 = PointerWorld();
    while (Engine::Runtime::Current().input.PointerHeld()) {
        const glm::vec3 c = PointerWorld();
        // With a factor of 2, a start at x = 1 and a drag of 0.5 give 3, which is held to 2.57.
        t.SetPosition({std::clamp((p0.x + c.x - c0.x) * sensitivityFactor, minX, maxX), 0,
                       std::clamp((p0.z + c.z - c0.z) * sensitivityFactor, minZ, maxZ)});
        co_await Engine::WaitForFrame{};
    }
}

} // namespace Game
