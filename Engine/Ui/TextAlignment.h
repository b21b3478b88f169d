/*
 * Defines the nine places for a label's lines and their names.
 */
#pragma once
#include "Engine/Core/FieldTraits.h"
#include <vector>

namespace Engine {

// Where a label's lines sit inside its rectangle.
enum class TextAlignment {
    // The order carries meaning: value / 3 is the row and value % 3 the column, so MiddleRight is
    // 5. The names below follow it.
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

template <>
struct EnumNames<TextAlignment> {
    static inline const std::vector<const char*> names{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                       "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                       "LowerLeft",  "LowerCenter",  "LowerRight"};
};

} // namespace Engine
