#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Render/ColorTarget.h"
#include "Engine/Render/Material.h"
#include <memory>
#include <vector>

namespace Engine {

// What every drawn thing has: material slots and a tint. Drawn while live (enabled, object active).
// The backend draws slot i with DrawColor(i) = the material's colour times `color`.
class Renderer : public Component, public ColorTarget {
public:
    static const TypeInfo* StaticType() {
        static const TypeInfo type{"Renderer", Component::StaticType()};
        return &type;
    }
    const TypeInfo* GetType() const override { return StaticType(); }

    // Multiplies every material's colour; what colour clips drive, so shared materials stay intact.
    glm::vec4 color{1};

    template <class V>
    void Fields(V& v) {
        Component::Fields(v);
        v("materials", _materials);
        v("color", color);
    }

    // A copy of the slots; change it and hand it back with SetMaterials.
    std::vector<std::shared_ptr<Material>> GetMaterials() const { return _materials; }
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials) { _materials = std::move(materials); }
    const std::vector<std::shared_ptr<Material>>& Materials() const { return _materials; }

    glm::vec4 DrawColor(size_t slot) const;
    glm::vec4 GetColor() const override { return color; }
    void SetColor(glm::vec4 c) override { color = c; }

private:
    std::vector<std::shared_ptr<Material>> _materials;
};

} // namespace Engine
