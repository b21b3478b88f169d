#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Physics/SphereCollider.h"
#include "Game/Buildings/EnemyBuildingVisibleState.h"
#include <vector>

namespace Game {

// What a landing rocket leaves behind: a sphere that clears the fog clouds it touches and marks
// the player's buildings inside it as seen by the opponent. It stays for the rest of the match,
// but its trigger only for its first physics step: clouds are laid once, so after that only a
// player building placed inside it later can meet it, and the building asks (SeeNewBuilding).
// A long match's physics step so does not grow with its landings.
class VisibleArea : public Engine::Behaviour {
    SKY_COMPONENT(VisibleArea, Engine::Behaviour)
public:
    static constexpr const char* rootName = "Visible Areas";

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
    }

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Engine::Component& other) override;
    void LateUpdate() override;

    // A player building that appeared: the landing areas whose trigger has left mark it if it lies
    // inside them, as their trigger would have.
    static void SeeNewBuilding(Engine::Collider& building);
    bool HasTrigger() const { return !_settled; }

    // A cloud this area cleared, and the building it revealed (or none); told in the log once a frame.
    void NoteCleared(EnemyBuildingVisibleState* revealed);

private:
    static void MarkSeen(Engine::Component& other);
    bool Covers(const Engine::Collider& building) const;
    glm::vec3 Center() const;
    float Radius() const;
    Engine::Routine SettleAfterFirstStep();
    void Settle();

    Engine::Ref<Engine::SphereCollider> _sphereCollider;
    bool _settled = false;
    int _cloudsToTell = 0;
    std::vector<Engine::Ref<EnemyBuildingVisibleState>> _revealed;
};

} // namespace Game
