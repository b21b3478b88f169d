#pragma once
#include "Engine/Core/Component.h"

namespace Game {

// Lays the fog over the opponent's island when it first becomes active: a staggered grid of
// clouds wherever a downward ray finds the island's surface, all under "Fog Cloud Root".
class FogInit : public Engine::Behaviour {
    SKY_COMPONENT(FogInit, Engine::Behaviour)
public:
    // The area the grid covers, in world coordinates that fit where the opponent's island lies.
    static constexpr float startX = -2.3f, endX = 2.4f;
    static constexpr float startZ = 1.33f, endZ = -3.43f;
    static constexpr float rayHeight = 1, rayLength = 2;
    static constexpr float cloudHeight = 0.1f;
    static constexpr const char* rootName = "Fog Cloud Root";
    static constexpr const char* offsetSuffix = " s";

    Engine::Ref<Engine::SceneObject> fogCloudPrefab;
    float stepX = 1, stepY = 1; // both above 0, or the grid would never end

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("fogCloudPrefab", fogCloudPrefab);
        v("stepX", stepX);
        v("stepY", stepY);
    }

    void CheckFields(Engine::LoadContext& ctx) const override;
    void Start() override;
    void InitFogClouds();

private:
    // One cloud where the ray from (x, rayHeight, z) meets the island; true if one was laid.
    bool Lay(float x, float z, bool offset);

    Engine::Ref<Engine::SceneObject> _root;
};

} // namespace Game
