#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Render/Material.h"
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

namespace Engine {
class Camera;
struct RaycastHit;
} // namespace Engine

namespace Game {

// An island's main piece: remembers its side and dresses the island for it.
class IslandPart : public Engine::Behaviour {
    SKY_COMPONENT(IslandPart, Engine::Behaviour)
public:
    // Island surfaces sit on physics layer 9: pointer rays look for the ground there only.
    static constexpr uint32_t layerMask = 1u << 9;

    bool isPlayer = false;
    Engine::Ref<Engine::SceneObject> clouds;      // the opponent's only
    Engine::Ref<Engine::SceneObject> buildPoints; // the opponent's only
    std::shared_ptr<Engine::Material> playerMaterial, playerMaterial_border;
    std::shared_ptr<Engine::Material> enemyMaterial, enemyMaterial_border;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("isPlayer", isPlayer);
        v("clouds", clouds);
        v("buildPoints", buildPoints);
        v("playerMaterial", playerMaterial);
        v("playerMaterial_border", playerMaterial_border);
        v("enemyMaterial", enemyMaterial);
        v("enemyMaterial_border", enemyMaterial_border);
    }

    bool IsPlayer() const { return isPlayer; }
    void ApplyPlayerState(bool isPlayer);

    // The island ground under a screen point, as `camera` sees it, within `maxDistance`.
    static bool RaycastUnder(const Engine::Camera& camera, glm::vec2 screenPoint, float maxDistance,
                             Engine::RaycastHit& hit);

private:
    void ApplyMaterials(const std::shared_ptr<Engine::Material>& surface,
                        const std::shared_ptr<Engine::Material>& border);
};

} // namespace Game
