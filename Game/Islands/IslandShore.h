#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshFilter.h"
#include <memory>

namespace Game {

// A low invisible wall along the coast of an island, on an object that also carries a
// `DisallowBuild` and a `MeshCollider`: a preview whose footprint reaches past the coast touches
// it and may not be dropped, so every building stands wholly on the ground.
class IslandShore : public Engine::Behaviour {
    SKY_COMPONENT(IslandShore, Engine::Behaviour)
public:
    Engine::Ref<Engine::MeshFilter> island; // the drawn island, whose top surface gives the coast
    float below = 0.1f;                     // how far the wall reaches under the ground
    float above = 1;                        // and over it

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("island", island, Engine::Required);
        v("below", below);
        v("above", above);
    }
    void CheckFields(Engine::LoadContext& ctx) const override;

    void Awake() override;

    // The wall standing on the open edges of `subMesh` (the top surface's coast), from `below`
    // under to `above` over the highest point of those edges.
    static std::shared_ptr<Engine::Mesh> Wall(const Engine::Mesh& mesh, size_t subMesh, float below, float above);
};

} // namespace Game
