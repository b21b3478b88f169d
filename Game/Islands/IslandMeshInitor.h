#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Render/MeshFilter.h"

namespace Game {

// Makes the island's mesh colliders use the mesh that is drawn, so rays hit what the player sees.
class IslandMeshInitor : public Engine::Behaviour {
    SKY_COMPONENT(IslandMeshInitor, Engine::Behaviour)
public:
    Engine::Ref<Engine::MeshFilter> meshFilter;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("meshFilter", meshFilter);
    }

    void Awake() override;
};

} // namespace Game
