#pragma once
#include <glm/glm.hpp>

namespace Engine {

// Anything whose colour a clip may drive: renderers here, images and labels in the user interface.
// A component implements it next to its component base; the clip player finds it by dynamic_cast.
class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual glm::vec4 GetColor() const = 0;
    virtual void SetColor(glm::vec4 color) = 0;
};

} // namespace Engine
