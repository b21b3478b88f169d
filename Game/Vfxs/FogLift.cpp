/*
 * Waits for the first Win or Lose state, then runs a single routine that reveals the enemy
 * buildings at once and raises this object over the following frames. The callback captures
 * `this`, so it is connected in Awake and disconnected in OnDestroy.
 */
#include "Game/Vfxs/FogLift.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Game/Buildings/EnemyBuildingVisibleState.h"
#include "Game/GameEvents/EventRepository.h"
#include <algorithm>

namespace Game {

SKY_REGISTER_COMPONENT(FogLift);

void FogLift::CheckFields(Engine::LoadContext& ctx) const {
    ctx.Require(duration > 0, "duration", "expected a time above 0");
}

void FogLift::Awake() {
    _phase = EventRepository::GameProcessStateChanged().Add([this](GameProcessStateEnum s) {
        if ((s == GameProcessStateEnum::Win || s == GameProcessStateEnum::Lose) && !_lifting) {
            _lifting = true;
            StartRoutine(Lift());
        }
    });
}

void FogLift::OnDestroy() { _phase.Disconnect(); }

Engine::Routine FogLift::Lift() {
    for (auto* hidden : Engine::FindObjectsOfType<EnemyBuildingVisibleState>()) hidden->SetVisibleState();
    auto& t = GetTransform();
    const glm::vec3 from = t.Position();
    for (float k = 0; k < 1;) {
        co_await Engine::WaitForFrame{};
        // The clamp makes the last step land exactly on 1, so the object ends exactly `rise`
        // higher however long that frame was. Halfway through, k * k is 0.25: with a rise of 12,
        // only 3 units.
        k = std::min(1.0f, k + Engine::Runtime::Current().time.deltaTime / duration);
        t.SetPosition(from + glm::vec3(0, rise * k * k, 0)); // slow at first, then away
    }
    for (size_t i = 0; i < t.ChildCount(); ++i) t.GetChild(i)->GetSceneObject().SetActive(false);
}

} // namespace Game
