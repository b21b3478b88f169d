#include "Engine/Render/Renderer.h"

namespace Engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (_materials.empty()) _materials.push_back(std::move(material));
    else _materials[0] = std::move(material);
}

glm::vec4 Renderer::DrawColor(size_t slot) const {
    const Material* m = slot < _materials.size() ? _materials[slot].get() : nullptr;
    return (m ? m->color : glm::vec4(1)) * color;
}

} // namespace Engine
