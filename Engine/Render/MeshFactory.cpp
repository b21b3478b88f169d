/*
 * Builds boxes, round solids, spheres, planes and islands as triangle meshes. A shape starts from
 * an empty Mesh, hands corners and outward hints to a MeshBuilder, closes its sub-meshes and calls
 * Changed. Island does more: it cleans a 2D outline, refuses flat or self-crossing ones,
 * triangulates the rest once and uses that result for both top and bottom. The crossing test and
 * the ear search look things up in grids to avoid comparing everything with everything. In
 * outlines, the second coordinate is the world's z.
 */
#include "Engine/Render/MeshFactory.h"
#include "Engine/Render/MeshBuilder.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

namespace Engine {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

float Cross2(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Positive for a counter-clockwise outline (x right, y up), negative for a clockwise one. For an
// empty list the start value of j wraps around, but the loop never runs.
float SignedArea(const std::vector<glm::vec2>& p) {
    float area = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) area += Cross2(p[j], p[i]);
    return area * 0.5f;
}

// Weights each edge by its cross product. The unit square from (0, 0) sums to area = 2 (twice the
// real area) and c = (3, 3), so c / (3 * 2) = (0.5, 0.5). An outline without area falls back to
// its first point, so the list must not be empty.
glm::vec2 Centroid(const std::vector<glm::vec2>& p) {
    float area = 0;
    glm::vec2 c(0);
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        float w = Cross2(p[j], p[i]);
        area += w;
        c += (p[j] + p[i]) * w;
    }
    return std::abs(area) > 1e-12f ? c / (3 * area) : p[0];
}

// True only if each segment's ends lie strictly on opposite sides of the other. Segments that
// merely touch, or lie on one line, do not count as crossing.
bool SegmentsCross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    float d1 = Cross2(b - a, c - a), d2 = Cross2(b - a, d - a);
    float d3 = Cross2(d - c, a - c), d4 = Cross2(d - c, b - c);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

// A coarse grid over the outline's bounding box, about one cell per corner, so that checks
// between edges or corners only look at near neighbours and stay near-linear in the outline.
class CornerGrid {
public:
    CornerGrid(const std::vector<glm::vec2>& points, size_t cells) {
        _min = _max = points.empty() ? glm::vec2(0) : points[0];
        for (glm::vec2 p : points) {
            _min = glm::min(_min, p);
            _max = glm::max(_max, p);
        }
        // The side is the rounded-down square root: 10 items give 3, so 9 cells.
        _side = std::max<size_t>(1, size_t(std::sqrt(double(std::max<size_t>(cells, 1)))));
        // The lower bound keeps the scale finite when the points share an x or a y.
        glm::vec2 extent = glm::max(_max - _min, glm::vec2(1e-12f));
        _scale = glm::vec2(float(_side)) / extent;
        _cells.resize(_side * _side);
    }
    // The cells a box touches, as [x0, x1] x [y0, y1].
    void Range(glm::vec2 lo, glm::vec2 hi, size_t& x0, size_t& y0, size_t& x1, size_t& y1) const {
        x0 = Cell(lo.x, _min.x, _scale.x);
        y0 = Cell(lo.y, _min.y, _scale.y);
        x1 = Cell(hi.x, _min.x, _scale.x);
        y1 = Cell(hi.y, _min.y, _scale.y);
    }
    void Insert(glm::vec2 lo, glm::vec2 hi, uint32_t item) {
        size_t x0, y0, x1, y1;
        Range(lo, hi, x0, y0, x1, y1);
        for (size_t y = y0; y <= y1; ++y)
            for (size_t x = x0; x <= x1; ++x) _cells[y * _side + x].push_back(item);
    }
    const std::vector<uint32_t>& At(size_t x, size_t y) const { return _cells[y * _side + x]; }
    const std::vector<std::vector<uint32_t>>& Cells() const { return _cells; }

private:
    size_t Cell(float v, float min, float scale) const {
        float c = (v - min) * scale;
        // The largest point lands exactly on _side and is pulled back into the last cell. Values
        // outside the box go to the border cells, for inserting and looking up alike, so
        // overlapping boxes still meet in a cell.
        return c <= 0 ? 0 : std::min(_side - 1, size_t(c));
    }
    glm::vec2 _min, _max, _scale;
    size_t _side = 1;
    std::vector<std::vector<uint32_t>> _cells;
};

// Two edges that cross share a cell of a grid laid over the outline, so only edges that pass
// through the same cell are compared. Cells are about as large as a typical edge, and each edge
// is entered in the cells it passes through (not its whole box), so a smooth coast costs about
// linear time whatever its length.
bool IsSimple(const std::vector<glm::vec2>& p) {
    // Needs at least one point; Island calls this with three or more.
    const size_t n = p.size();
    glm::vec2 lo = p[0], hi = p[0];
    std::vector<float> lengths;
    lengths.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        lo = glm::min(lo, p[i]);
        hi = glm::max(hi, p[i]);
        glm::vec2 d = glm::abs(p[(i + 1) % n] - p[i]);
        lengths.push_back(std::max(d.x, d.y));
    }
    // Finds the median length. It reorders the list, so lengths no longer match edges by index
    // afterwards.
    std::nth_element(lengths.begin(), lengths.begin() + long(n / 2), lengths.end());
    const float extent = std::max(hi.x - lo.x, hi.y - lo.y);
    // Bounding the cell by extent / n limits the grid to about n columns and rows. With 100
    // corners, an extent of 50 and a median edge of 0.2, the cell is 0.5 rather than 0.2.
    const float cell = std::max({lengths[n / 2], extent / float(n), 1e-12f});
    auto column = [&](float x) { return int64_t(std::floor((x - lo.x) / cell)); };
    auto row = [&](float y) { return int64_t(std::floor((y - lo.y) / cell)); };
    std::unordered_map<int64_t, std::vector<uint32_t>> cells;
    cells.reserve(n * 2);
    for (uint32_t i = 0; i < n; ++i) {
        glm::vec2 a = p[i], b = p[(i + 1) % n];
        // Edges are walked from left to right, so c0 is never beyond c1; the crossing test below
        // reads the corners again from p.
        if (a.x > b.x) std::swap(a, b);
        const int64_t c0 = column(a.x), c1 = column(b.x);
        for (int64_t c = c0; c <= c1; ++c) {
            // The part of the edge inside this column, widened to whole rows.
            auto yAt = [&](float x) { return b.x == a.x ? a.y : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x); };
            float x0 = std::max(a.x, lo.x + float(c) * cell), x1 = std::min(b.x, lo.x + float(c + 1) * cell);
            float y0 = yAt(x0), y1 = yAt(x1);
            // An edge within one column uses its real ends. A vertical edge depends on this, as
            // yAt gives a.y for both of its ends.
            if (c == c0 && c == c1) y0 = a.y, y1 = b.y;
            // One extra row on either side absorbs rounding at cell borders. Column and row share
            // one key, column * 2^32 + row; rows stay far below 2^32, so cells keep separate keys.
            for (int64_t r = row(std::min(y0, y1)) - 1, last = row(std::max(y0, y1)) + 1; r <= last; ++r)
                cells[c * (int64_t(1) << 32) + r].push_back(i);
        }
    }
    for (auto& [key, edges] : cells)
        for (size_t u = 0; u < edges.size(); ++u)
            for (size_t v = u + 1; v < edges.size(); ++v) {
                // The lower index goes first so that the neighbour test needs one form, plus the
                // closing pair: with 4 corners, edges 0 and 3 meet at corner 0. A pair sharing
                // several cells is simply tested again.
                size_t i = std::min(edges[u], edges[v]), j = std::max(edges[u], edges[v]);
                if (j == i + 1 || (i == 0 && j == n - 1)) continue; // neighbours share a corner
                if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
            }
    return true;
}

// Expects a counter-clockwise triangle. Points on its border count as inside, so a corner touching
// an ear's edge blocks that ear.
bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return Cross2(b - a, p - a) >= 0 && Cross2(c - b, p - b) >= 0 && Cross2(a - c, p - c) >= 0;
}

// Drops points within 1e-6 of the one kept before them, then points at the end that repeat the
// first: A, B, C, A becomes A, B, C. Without this, zero-length edges would reach the normal
// calculation in Island.
std::vector<glm::vec2> CleanOutline(const std::vector<glm::vec2>& outline) {
    std::vector<glm::vec2> out;
    for (glm::vec2 p : outline)
        if (out.empty() || glm::distance(out.back(), p) > 1e-6f) out.push_back(p);
    while (out.size() > 1 && glm::distance(out.front(), out.back()) <= 1e-6f) out.pop_back();
    return out;
}

glm::vec3 At(glm::vec2 p, float y) { return {p.x, y, p.y}; }

} // namespace

// Ear clipping over a linked ring. Only corners that are not convex can lie inside an ear, and
// clipping never makes a convex corner concave, so those few are kept in a grid and looked up
// near each ear. Ears are taken every other corner, as in a sweep, which keeps them small.
std::vector<uint32_t> MeshFactory::Triangulate(const std::vector<glm::vec2>& polygon) {
    // Holds three corner numbers per triangle, wound like the polygon. A polygon of n corners
    // gives n - 2 triangles: 5 corners, 9 indices.
    std::vector<uint32_t> out;
    const size_t n = polygon.size();
    if (n < 3) return out;
    out.reserve((n - 2) * 3);
    // Clip ears counter-clockwise; flip the result back for a clockwise polygon.
    const bool clockwise = SignedArea(polygon) < 0;
    // Walks a clockwise polygon backwards, so the code below sees counter-clockwise order: with 5
    // corners, k = 0 is corner 4.
    auto original = [&](uint32_t k) { return clockwise ? uint32_t(n - 1 - k) : k; };
    auto at = [&](uint32_t k) { return polygon[original(k)]; };
    std::vector<uint32_t> prev(n), next(n);
    for (uint32_t k = 0; k < n; ++k) {
        prev[k] = uint32_t((k + n - 1) % n);
        next[k] = uint32_t((k + 1) % n);
    }
    // Straight corners count as concave: (0, 0), (1, 0), (2, 0) has cross product 0. This keeps
    // flat slivers from passing as ears.
    auto concave = [&](uint32_t k) { return Cross2(at(k) - at(prev[k]), at(next[k]) - at(k)) <= 0; };
    std::vector<char> notConvex(n), removed(n);
    std::vector<glm::vec2> concavePoints;
    std::vector<uint32_t> concaveIds;
    for (uint32_t k = 0; k < n; ++k)
        if ((notConvex[k] = concave(k))) {
            concavePoints.push_back(at(k));
            concaveIds.push_back(k);
        }
    size_t concaveLeft = concaveIds.size();
    // With no concave corner the grid gets a dummy point and is not consulted, as isEar returns
    // early when concaveLeft is 0.
    CornerGrid grid(concavePoints.empty() ? std::vector<glm::vec2>{at(0)} : concavePoints, concaveIds.size());
    for (size_t i = 0; i < concaveIds.size(); ++i) grid.Insert(concavePoints[i], concavePoints[i], concaveIds[i]);

    auto isEar = [&](uint32_t b) {
        // The cheap tests go first; the grid is searched only for a convex corner while concave
        // ones remain.
        if (notConvex[b]) return false;
        if (concaveLeft == 0) return true;
        const uint32_t a = prev[b], c = next[b];
        const glm::vec2 pa = at(a), pb = at(b), pc = at(c);
        size_t x0, y0, x1, y1;
        // The triangle's bounding box selects the cells. They may hold corners that have been
        // clipped or become convex since, which the flags filter out because the grid itself is
        // not updated.
        grid.Range(glm::min(pa, glm::min(pb, pc)), glm::max(pa, glm::max(pb, pc)), x0, y0, x1, y1);
        for (size_t y = y0; y <= y1; ++y)
            for (size_t x = x0; x <= x1; ++x)
                for (uint32_t k : grid.At(x, y))
                    if (!removed[k] && notConvex[k] && k != a && k != b && k != c && InTriangle(at(k), pa, pb, pc))
                        return false;
        return true;
    };
    auto clip = [&](uint32_t b) {
        const uint32_t a = prev[b], c = next[b];
        if (clockwise) out.insert(out.end(), {original(a), original(c), original(b)});
        else out.insert(out.end(), {original(a), original(b), original(c)});
        next[a] = c;
        prev[c] = a;
        removed[b] = 1;
        if (notConvex[b]) --concaveLeft;
        // Must follow the relinking, since concave reads prev and next. Only the two neighbours of
        // the clipped corner change shape, so only they are tested again.
        for (uint32_t k : {a, c})
            if (notConvex[k] && !concave(k)) {
                notConvex[k] = 0;
                --concaveLeft;
            }
    };

    size_t left = n;
    uint32_t ear = 0, stop = 0;
    while (left > 3) {
        if (isEar(ear)) {
            // Skips the neighbour of the clipped corner: in the ring 0 1 2 3 4, clipping 1 moves
            // on to 3. Moving stop along gives the remaining corners a full round before the
            // fallback below applies.
            const uint32_t after = next[next[ear]];
            clip(ear);
            --left;
            ear = stop = after;
            continue;
        }
        ear = next[ear];
        if (ear == stop) {
            // Only straight corners left: clip one anyway, as a sliver, so the outline stays whole.
            const uint32_t after = next[ear];
            clip(ear);
            --left;
            ear = stop = after;
        }
    }
    // Three corners are left, and whichever one ear names, its neighbours are the other two.
    clip(ear);
    return out;
}

std::shared_ptr<Mesh> MeshFactory::Box(glm::vec3 size) {
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder b(*mesh);
    glm::vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0), u(0), v(0);
            n[axis] = sign;
            // The two directions across the face: for axis 1 (y), u runs along z and v along x.
            // Each face has its own four vertices, 24 in all, so edges stay sharp.
            u[(axis + 1) % 3] = 1;
            v[(axis + 2) % 3] = 1;
            glm::vec3 c = n * h, du = u * h, dv = v * h;
            b.Quad(c - du - dv, c + du - dv, c + du + dv, c - du + dv, n, {0, 0}, {1, 0}, {1, 1}, {0, 1});
        }
    b.EndSubMesh();
    mesh->Changed();
    return mesh;
}

namespace {
// A round solid from bottom (y = -h/2) to top: radius `r0` at the bottom, `r1` at the top.
std::shared_ptr<Mesh> Round(float r0, float r1, float height, int segments) {
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder b(*mesh);
    segments = std::max(segments, 3);
    float y0 = -height * 0.5f, y1 = height * 0.5f;
    // The y part of the side normal, which makes it perpendicular to the slanted wall. A cone of
    // radius 0.5 and height 1 gives 0.5; a cylinder gives 0.
    float slope = height != 0 ? (r0 - r1) / height : 0;
    auto dir = [&](float t) { return glm::vec3(std::cos(t * kTau), 0, std::sin(t * kTau)); };
    for (int i = 0; i < segments; ++i) {
        float t0 = float(i) / float(segments), t1 = float(i + 1) / float(segments), tm = (t0 + t1) * 0.5f;
        glm::vec3 d0 = dir(t0), d1 = dir(t1);
        auto side = [&](glm::vec3 d) { return glm::normalize(d + glm::vec3(0, slope, 0)); };
        // Segments do not share vertices, so at the seam u reaches 1 instead of jumping back to 0.
        uint32_t a = b.Vertex(d0 * r0 + glm::vec3(0, y0, 0), side(d0), {t0, 0});
        uint32_t c = b.Vertex(d1 * r0 + glm::vec3(0, y0, 0), side(d1), {t1, 0});
        // A top radius above 0 needs two side triangles and a wedge of the top cap; otherwise the
        // side ends in a point and there is no cap.
        if (r1 > 0) {
            uint32_t e = b.Vertex(d1 * r1 + glm::vec3(0, y1, 0), side(d1), {t1, 1});
            uint32_t f = b.Vertex(d0 * r1 + glm::vec3(0, y1, 0), side(d0), {t0, 1});
            b.Triangle(a, c, e, side(dir(tm)));
            b.Triangle(a, e, f, side(dir(tm)));
            b.Face(glm::vec3(0, y1, 0), d0 * r1 + glm::vec3(0, y1, 0), d1 * r1 + glm::vec3(0, y1, 0), {0, 1, 0},
                   {0.5f, 0.5f}, glm::vec2(d0.x, d0.z) * 0.5f + 0.5f, glm::vec2(d1.x, d1.z) * 0.5f + 0.5f);
        } else {
            // Each segment has its own tip vertex, because the tip has no single normal; it takes
            // the one from the middle of the segment.
            uint32_t apex = b.Vertex({0, y1, 0}, side(dir(tm)), {tm, 1});
            b.Triangle(a, c, apex, side(dir(tm)));
        }
        b.Face(glm::vec3(0, y0, 0), d0 * r0 + glm::vec3(0, y0, 0), d1 * r0 + glm::vec3(0, y0, 0), {0, -1, 0},
               {0.5f, 0.5f}, glm::vec2(d0.x, d0.z) * 0.5f + 0.5f, glm::vec2(d1.x, d1.z) * 0.5f + 0.5f);
    }
    b.EndSubMesh();
    mesh->Changed();
    return mesh;
}
} // namespace

std::shared_ptr<Mesh> MeshFactory::Cylinder(float radius, float height, int segments) {
    return Round(radius, radius, height, segments);
}

std::shared_ptr<Mesh> MeshFactory::Cone(float radius, float height, int segments) {
    return Round(radius, 0, height, segments);
}

std::shared_ptr<Mesh> MeshFactory::Sphere(float radius, int segments, int rings) {
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder b(*mesh);
    segments = std::max(segments, 3);
    // With a single ring, both triangle tests in the loop below would fail and the sphere would be
    // empty.
    rings = std::max(rings, 2);
    auto point = [&](int s, int r) {
        // Latitude runs from 0 at the bottom pole (y = -1) to pi at the top.
        float lon = float(s) / float(segments) * kTau, lat = float(r) / float(rings) * std::numbers::pi_v<float>;
        return glm::vec3(std::sin(lat) * std::cos(lon), -std::cos(lat), std::sin(lat) * std::sin(lon));
    };
    auto vertex = [&](int s, int r) {
        // On a unit sphere the point is its own normal, so shading is smooth although cells do not
        // share vertices.
        glm::vec3 n = point(s, r);
        return b.Vertex(n * radius, n, {float(s) / float(segments), float(r) / float(rings)});
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // The direction to the middle of the cell serves as the outward hint. With 24 segments
            // and 12 rings the cells give 576 - 48 = 528 triangles, as the pole rows add one each.
            glm::vec3 mid = glm::normalize(point(s, r) + point(s + 1, r) + point(s, r + 1) + point(s + 1, r + 1));
            uint32_t a = vertex(s, r), c = vertex(s + 1, r), d = vertex(s + 1, r + 1), e = vertex(s, r + 1);
            if (r > 0) b.Triangle(a, c, d, mid);         // the bottom pole row has no lower edge
            if (r < rings - 1) b.Triangle(a, d, e, mid); // the top pole row has no upper edge
        }
    b.EndSubMesh();
    mesh->Changed();
    return mesh;
}

std::shared_ptr<Mesh> MeshFactory::Plane(glm::vec2 size) {
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder b(*mesh);
    glm::vec2 h = size * 0.5f;
    // Corners in this order face down, so the up hint makes the builder reverse both triangles:
    // the indices are 0, 2, 1 and 0, 3, 2.
    b.Quad({-h.x, 0, -h.y}, {h.x, 0, -h.y}, {h.x, 0, h.y}, {-h.x, 0, h.y}, {0, 1, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 1});
    b.EndSubMesh();
    mesh->Changed();
    return mesh;
}

std::shared_ptr<Mesh> MeshFactory::Island(const IslandShape& shape) {
    auto mesh = std::make_shared<Mesh>();
    std::vector<glm::vec2> top = CleanOutline(shape.outline);
    // The size test must come first, as IsSimple reads p[0]. A refused outline returns the still
    // empty mesh, which callers can tell by its missing indices.
    if (top.size() < 3 || std::abs(SignedArea(top)) < 1e-9f || !IsSimple(top)) return mesh;

    MeshBuilder b(*mesh);
    const size_t n = top.size();
    const float depth = std::max(shape.depth, 1e-3f);
    // Leaves at least 5% of the depth for the tapered part: with depth 1.2, a rim of 2 becomes
    // 1.14.
    const float rim = std::clamp(shape.rim, 0.0f, depth * 0.95f);
    const float scale = std::clamp(shape.bottomScale, 0.01f, 1.0f);
    const float yTop = shape.height, yRim = shape.height - rim, yBottom = shape.height - depth;
    const float uv = shape.uvScale;
    const float outwardSign = SignedArea(top) > 0 ? 1.0f : -1.0f;
    glm::vec2 centre = Centroid(top);
    std::vector<glm::vec2> bottom;
    // Pulls each corner towards the centroid: one 10 units away ends 3.5 away at a scale of 0.35.
    for (glm::vec2 p : top) bottom.push_back(centre + (p - centre) * scale);
    std::vector<uint32_t> triangles = Triangulate(top);

    // Border: the upright rim, the tapered underside and the bottom cap.
    float along = 0;
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        glm::vec2 edge = top[j] - top[i];
        // Turning the edge by 90 degrees gives its normal, and the sign makes it point outward for
        // either winding: the edge (1, 0) of a counter-clockwise outline gives (0, 0, -1).
        glm::vec3 out = glm::normalize(glm::vec3(edge.y, 0, -edge.x) * outwardSign);
        // u follows the distance walked along the outline, so the picture continues from one wall
        // to the next without stretching.
        float next = along + glm::length(edge);
        if (rim > 0)
            b.Quad(At(top[i], yTop), At(top[j], yTop), At(top[j], yRim), At(top[i], yRim), out,
                   glm::vec2(along, yTop) * uv, glm::vec2(next, yTop) * uv, glm::vec2(next, yRim) * uv,
                   glm::vec2(along, yRim) * uv);
        // The hint points out and down, since this wall leans inward towards the bottom.
        b.Quad(At(top[i], yRim), At(top[j], yRim), At(bottom[j], yBottom), At(bottom[i], yBottom),
               out + glm::vec3(0, -1, 0), glm::vec2(along, yRim) * uv, glm::vec2(next, yRim) * uv,
               glm::vec2(next, yBottom) * uv, glm::vec2(along, yBottom) * uv);
        along = next;
    }
    // The bottom is the top scaled evenly, so the same corner numbers form a valid triangulation;
    // the hint turns the faces down.
    for (size_t t = 0; t < triangles.size(); t += 3) {
        glm::vec2 p0 = bottom[triangles[t]], p1 = bottom[triangles[t + 1]], p2 = bottom[triangles[t + 2]];
        b.Face(At(p0, yBottom), At(p1, yBottom), At(p2, yBottom), {0, -1, 0}, p0 * uv, p1 * uv, p2 * uv);
    }
    // Sub-mesh 0 is the border and sub-mesh 1 the surface; swapping them would swap the materials
    // they are drawn with.
    b.EndSubMesh();

    // Surface: the flat top.
    std::vector<uint32_t> topVertex;
    // The top is flat, so its triangles can share one vertex per corner. topVertex maps an outline
    // corner to its vertex, which comes after those of the border.
    for (glm::vec2 p : top) topVertex.push_back(b.Vertex(At(p, yTop), {0, 1, 0}, p * uv));
    for (size_t t = 0; t < triangles.size(); t += 3)
        b.Triangle(topVertex[triangles[t]], topVertex[triangles[t + 1]], topVertex[triangles[t + 2]], {0, 1, 0});
    b.EndSubMesh();
    mesh->Changed();
    return mesh;
}

} // namespace Engine
