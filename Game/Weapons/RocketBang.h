#pragma once
#include "Engine/Core/Component.h"
#include <glm/vec3.hpp>
#include <vector>

namespace Game {

class BaseBuilding;

// The blast: every building of the other side within bangRadius of the impact, in the ground plane.
class RocketBang : public Engine::Behaviour {
    SKY_COMPONENT(RocketBang, Engine::Behaviour)
public:
    float bangRadius = 0.5f;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("bangRadius", bangRadius);
    }
    void CheckFields(Engine::LoadContext& ctx) const override;

    // Destroys the other side's buildings near the rocket and starts the explosion; returns how
    // many buildings it destroyed. `isPlayer` is the side that fired.
    int Bang(bool isPlayer);
    std::vector<BaseBuilding*> FindNearbyBuildings(bool isPlayer) const;
    // Horizontal distance, bound included; heights do not count.
    bool CheckDistance(glm::vec3 building, glm::vec3 rocket) const;
    void DestroyBuilding(BaseBuilding& building);
};

} // namespace Game
