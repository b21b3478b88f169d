/*
 * Tints one slot; an empty or out-of-range slot counts as white.
 */
#include "Engine/Render/Renderer.h"

namespace Engine {

glm::vec4 Renderer::DrawColor(size_t slot) const {
    const Material* m = slot < _materials.size() ? _materials[slot].get() : nullptr;
    return (m ? m->color : glm::vec4(1)) * color;
}

} // namespace Engine
