#pragma once
#include "Engine/Core/FieldTraits.h"
#include "Engine/Render/Picture.h"
#include <glm/glm.hpp>
#include <memory>

namespace Engine {

// How a surface is shaded: a colour, an optional picture multiplied by it, and a few switches the
// backend honours. Renderers share materials; copy one (std::make_shared<Material>(*m)) to change
// it for a single renderer.
//
// File (Assets/Materials/<Name>.json), every key optional:
//   { "color": "#rrggbb" | "#rrggbbaa" | [r, g, b(, a)],
//     "texture": "<picture name>",
//     "unlit": false,        // colour as is, no light
//     "transparent": false,  // alpha-blended, drawn after opaque surfaces, no depth writes
//     "doubleSided": false,  // no back-face culling
//     "castShadows": true,   // false: lets the sun through (transparent and unlit ones always do)
//     "tiling": [1, 1] }     // picture repeats across the surface's uvs
class Material : public Asset {
    SKY_ASSET(Material, Asset)
public:
    glm::vec4 color{1};
    std::shared_ptr<Picture> texture;
    bool unlit = false;
    bool transparent = false;
    bool doubleSided = false;
    bool castShadows = true;
    glm::vec2 tiling{1};

    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("texture", texture);
        v("unlit", unlit);
        v("transparent", transparent);
        v("doubleSided", doubleSided);
        v("castShadows", castShadows);
        v("tiling", tiling);
    }
};

} // namespace Engine
