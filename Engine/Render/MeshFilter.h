#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Render/Mesh.h"
#include <memory>

namespace Engine {

// Which mesh the renderer on the same object draws. Mesh colliders may share the same instance.
class MeshFilter : public Component {
    SKY_COMPONENT(MeshFilter, Component)
public:
    std::shared_ptr<Mesh> mesh;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("mesh", mesh);
    }
};

} // namespace Engine
