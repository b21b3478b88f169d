#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Game/GameEvents/GameProcessStateEnum.h"

namespace Engine {
class Camera;
}

namespace Game {

// Moves the aim point while the pointer is held, and only in battle: its object is active
// exactly in the Battle phase.
class WeaponTargetInput : public Engine::Behaviour {
    SKY_COMPONENT(WeaponTargetInput, Engine::Behaviour)
public:
    // Where the aim point may go, in world coordinates over the opponent's island.
    static constexpr float minX = -2.57f, maxX = 2.57f, minZ = -3.5f, maxZ = 1.45f;

    float sensitivityFactor = 1; // multiplies the whole dragged position, start included

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("sensitivityFactor", sensitivityFactor);
    }

    Engine::Routine InputProcess();
    void GameStateChanged(GameProcessStateEnum state);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    glm::vec3 PointerWorld() const;

    Engine::Camera* _camera = nullptr;
    Engine::Connection _stateChanged;
};

} // namespace Game
