#pragma once
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/Renderer.h"

namespace Engine {

// Draws the mesh of the MeshFilter on the same object: sub-mesh i with material slot i. Slots past
// the mesh's sub-mesh count are kept (rules may read them) but not drawn.
class MeshRenderer : public Renderer {
    SKY_COMPONENT(MeshRenderer, Renderer)
public:
    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
    }

    MeshFilter* Filter() const { return GetComponent<MeshFilter>(); }
};

} // namespace Engine
