/*
 * Rasterises simple shapes into a Picture, or records them for later. With a step list set, each
 * public call stores a copy of its arguments as a closure and paints nothing; replaying that
 * closure on a painter without a list does the work. Rect, Circle and Polygon supply a bounding
 * box and an inside test to Shape, which turns sample hits into blending coverage.
 */
#include "Engine/Render/PicturePainter.h"
#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Four samples in a rotated grid: smooth edges at any angle for little work.
constexpr glm::vec2 kSamples[4] = {{0.375f, 0.125f}, {0.875f, 0.375f}, {0.625f, 0.875f}, {0.125f, 0.625f}};

// Counts the edges crossed by a ray going right from the point; an odd count means inside. The
// first comparison also skips horizontal edges, so the division is never by zero.
bool InsidePolygon(const std::vector<glm::vec2>& pts, glm::vec2 p) {
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        glm::vec2 a = pts[i], b = pts[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}
} // namespace

template <class Inside>
void PicturePainter::Shape(glm::vec2 min, glm::vec2 max, glm::vec4 color, Inside inside) {
    // Clips the box to the picture, rounding outwards to include partly covered pixels: 1.5 to
    // 3.25 visits columns 1 to 3.
    int x0 = std::max(0, int(std::floor(min.x))), y0 = std::max(0, int(std::floor(min.y)));
    int x1 = std::min(_picture.Width(), int(std::ceil(max.x)));
    int y1 = std::min(_picture.Height(), int(std::ceil(max.y)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            int hits = 0;
            for (glm::vec2 s : kSamples) hits += inside(glm::vec2(x, y) + s) ? 1 : 0;
            // Two hits of four blend at half coverage; pixels without a hit are left alone.
            if (hits) _picture.BlendPixel(x, y, color, hits / 4.0f);
        }
    _picture.Changed();
}

// Overwrites each pixel, alpha included, instead of blending like the shapes.
void PicturePainter::Fill(glm::vec4 color) {
    if (_record) return _record->push_back([=](PicturePainter& p) { p.Fill(color); });
    for (int y = 0; y < _picture.Height(); ++y)
        for (int x = 0; x < _picture.Width(); ++x) _picture.SetPixel(x, y, color);
    _picture.Changed();
}

void PicturePainter::Rect(glm::vec2 min, glm::vec2 max, glm::vec4 color) {
    if (_record) return _record->push_back([=](PicturePainter& p) { p.Rect(min, max, color); });
    // Corners may come in any order. The upper edges are exclusive, so rectangles that share an
    // edge never claim the same sample.
    glm::vec2 lo = glm::min(min, max), hi = glm::max(min, max);
    Shape(lo, hi, color, [&](glm::vec2 p) { return p.x >= lo.x && p.x < hi.x && p.y >= lo.y && p.y < hi.y; });
}

void PicturePainter::Circle(glm::vec2 center, float radius, glm::vec4 color) {
    if (_record) return _record->push_back([=](PicturePainter& p) { p.Circle(center, radius, color); });
    float r2 = radius * radius;
    Shape(center - radius, center + radius, color, [&](glm::vec2 p) {
        glm::vec2 d = p - center;
        return glm::dot(d, d) <= r2;
    });
}

void PicturePainter::Polygon(const std::vector<glm::vec2>& points, glm::vec4 color) {
    // The closure copies the points, so the caller's list need not outlive the recording.
    if (_record) return _record->push_back([=](PicturePainter& p) { p.Polygon(points, color); });
    if (points.size() < 3) return;
    glm::vec2 lo = points[0], hi = points[0];
    for (auto p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Shape(lo, hi, color, [&](glm::vec2 p) { return InsidePolygon(points, p); });
}

void PicturePainter::Stripes(const std::vector<glm::vec4>& colors, bool vertical) {
    if (_record) return _record->push_back([=](PicturePainter& p) { p.Stripes(colors, vertical); });
    if (colors.empty()) return;
    float extent = float(vertical ? _picture.Width() : _picture.Height());
    // Bands may end inside a pixel: 32 rows in three colours give bands of about 10.67.
    float band = extent / float(colors.size());
    for (size_t i = 0; i < colors.size(); ++i) {
        float from = band * float(i), to = band * float(i + 1);
        if (vertical) Rect({from, 0}, {to, float(_picture.Height())}, colors[i]);
        else Rect({0, from}, {float(_picture.Width()), to}, colors[i]);
    }
}

} // namespace Engine
