#pragma once
#include "Engine/Core/FieldTraits.h"
#include <vector>

namespace Engine {

// How an image fills its rectangle: stretched, as a nine-slice with fixed borders, or as a flat
// panel with rounded corners (picture or not).
enum class ImageStyle { Simple, Sliced, Rounded };

template <>
struct EnumNames<ImageStyle> {
    static inline const std::vector<const char*> names{"Simple", "Sliced", "Rounded"};
};

} // namespace Engine
