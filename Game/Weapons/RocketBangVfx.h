#pragma once
#include "Engine/Core/Component.h"
#include <glm/vec3.hpp>

namespace Game {

// The explosion of an impact: a land or a water effect, and burnt ground on land.
class RocketBangVfx : public Engine::Behaviour {
    SKY_COMPONENT(RocketBangVfx, Engine::Behaviour)
public:
    // The ray that tells land from sea starts this far above the impact and is twice as long.
    static constexpr float islandRayRise = 5, islandRayLength = 10;

    Engine::Ref<Engine::SceneObject> bangVfx;      // inactive child: the land explosion
    Engine::Ref<Engine::SceneObject> waterBangVfx; // inactive child: the splash
    Engine::Ref<Engine::SceneObject> fireEarth;    // template: burnt ground on land

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("bangVfx", bangVfx);
        v("waterBangVfx", waterBangVfx);
        v("fireEarth", fireEarth);
    }

    void StartVfx();
    // Detaches the effect so that it outlives the rocket, and shows it unrotated.
    void ActivateVfx(Engine::SceneObject* vfx);
    // True when an island part lies within 5 above or below the position.
    static bool IsIsland(glm::vec3 position);
};

} // namespace Game
