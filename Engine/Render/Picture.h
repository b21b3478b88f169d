#pragma once
#include "Engine/Core/FieldTraits.h"
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace Engine {

// An RGBA picture of 8 bits per channel. Row 0 is the bottom row and x grows to the right, as on
// the screen and in GL textures, so the backend uploads `pixels` as they are.
//
// File (Assets/Pictures/<Name>.json): a size and a list of painting steps, applied in order over a
// transparent canvas. Coordinates are pixels from the bottom-left corner; colours as in materials.
//   { "width": 48, "height": 32,
//     "smooth": true,                                   // bilinear sampling (false: nearest)
//     "paint": [
//       { "fill": "#ffffff" },
//       { "stripes": ["#d00000", "#ffffff"], "vertical": false },  // equal bands, bottom first
//       { "rect": [x0, y0, x1, y1], "color": "#0000aa" },
//       { "circle": [cx, cy, radius], "color": "#ffcc00" },
//       { "polygon": [[x, y], [x, y], [x, y]], "color": "#000000" } ] }
// A file's painting is checked when it is read but carried out when the pixels are first asked
// for, so a run that never draws a picture (headless) never paints or holds it.
class Picture : public Asset {
    SKY_ASSET(Picture, Asset)
public:
    Picture() = default;
    Picture(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool smooth = true;
    uint64_t version = 0; // bumped on every change, so the backend knows to upload again

    // width * height * 4, row by row from the bottom; painted first when still owed.
    const std::vector<uint8_t>& Pixels() const;
    // Painting to carry out on the blank picture when its pixels are first needed.
    void PaintLater(std::function<void(Picture&)> paint);
    bool Painted() const { return !_paint; }

    glm::vec4 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, glm::vec4 color);
    // Source-over blending of `color` with coverage `amount` (0..1).
    void BlendPixel(int x, int y, glm::vec4 color, float amount = 1);
    void Changed() { ++version; }

private:
    void PaintNow() const;

    int _width = 0;
    int _height = 0;
    mutable std::vector<uint8_t> _pixels;
    mutable std::function<void(Picture&)> _paint;
};

} // namespace Engine
