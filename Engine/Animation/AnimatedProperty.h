#pragma once
#include "Engine/Core/FieldTraits.h"
#include <vector>

namespace Engine {

// What one curve of a clip drives on its target object. Colours go through the target's
// ColorTarget (a renderer, an image, a label); `Active` switches the object on above 0.5.
enum class AnimatedProperty {
    PositionX,
    PositionY,
    PositionZ,
    EulerX,
    EulerY,
    EulerZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    Active,
};

template <>
struct EnumNames<AnimatedProperty> {
    static inline const std::vector<const char*> names = {
        "localPosition.x",
        "localPosition.y",
        "localPosition.z",
        "localEulerAngles.x",
        "localEulerAngles.y",
        "localEulerAngles.z",
        "localScale.x",
        "localScale.y",
        "localScale.z",
        "color.r",
        "color.g",
        "color.b",
        "color.a",
        "active",
    };
};

} // namespace Engine
