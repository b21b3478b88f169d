#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Physics/SphereCollider.h"
#include "Game/Buildings/EnemyBuildingVisibleState.h"
#include <vector>

namespace Game {

// What a landing rocket leaves behind: a sphere that clears the fog clouds it touches and marks
// the player's buildings inside it as seen by the opponent. It stays for the rest of the match.
class VisibleArea : public Engine::Behaviour {
    SKY_COMPONENT(VisibleArea, Engine::Behaviour)
public:
    static constexpr const char* rootName = "Visible Areas";

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
    }

    void Awake() override;
    void OnTriggerEnter(Engine::Component& other) override;
    void LateUpdate() override;

    // A cloud this area cleared, and the building it revealed (or none); told in the log once a frame.
    void NoteCleared(EnemyBuildingVisibleState* revealed);

private:
    Engine::Ref<Engine::SphereCollider> _sphereCollider;
    int _cloudsToTell = 0;
    std::vector<Engine::Ref<EnemyBuildingVisibleState>> _revealed;
};

} // namespace Game
