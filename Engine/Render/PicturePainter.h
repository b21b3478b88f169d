#pragma once
#include "Engine/Render/Picture.h"
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace Engine {

// Draws simple shapes into a picture, for flags and icons authored as data. Coordinates are pixels
// from the bottom-left corner (pixel (i, j) covers [i, i+1] x [j, j+1]). Shape edges are
// anti-aliased by sampling each pixel four times; every shape blends over what lies below.
class PicturePainter {
public:
    using Step = std::function<void(PicturePainter&)>;

    explicit PicturePainter(Picture& picture) : _picture(picture) {}
    // Records each shape in `steps` instead of painting it, to be replayed on a painter later.
    PicturePainter(Picture& picture, std::vector<Step>* steps) : _picture(picture), _record(steps) {}

    void Fill(glm::vec4 color);
    void Rect(glm::vec2 min, glm::vec2 max, glm::vec4 color);
    void Circle(glm::vec2 center, float radius, glm::vec4 color);
    // Any simple polygon, convex or not (even-odd rule).
    void Polygon(const std::vector<glm::vec2>& points, glm::vec4 color);
    // One equal band per colour across the whole picture: horizontal bands from the bottom up, or
    // vertical bands from the left.
    void Stripes(const std::vector<glm::vec4>& colors, bool vertical);

private:
    template <class Inside>
    void Shape(glm::vec2 min, glm::vec2 max, glm::vec4 color, Inside inside);

    Picture& _picture;
    std::vector<Step>* _record = nullptr;
};

} // namespace Engine
