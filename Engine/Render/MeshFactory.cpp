#include "Engine/Render/MeshFactory.h"
#include "Engine/Render/MeshBuilder.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

float Cross2(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

float SignedArea(const std::vector<glm::vec2>& p) {
    float area = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) area += Cross2(p[j], p[i]);
    return area * 0.5f;
}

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

bool SegmentsCross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    float d1 = Cross2(b - a, c - a), d2 = Cross2(b - a, d - a);
    float d3 = Cross2(d - c, a - c), d4 = Cross2(d - c, b - c);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

bool IsSimple(const std::vector<glm::vec2>& p) {
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue; // neighbours through the closing edge
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
        }
    return true;
}

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return Cross2(b - a, p - a) >= 0 && Cross2(c - b, p - b) >= 0 && Cross2(a - c, p - c) >= 0;
}

std::vector<glm::vec2> CleanOutline(const std::vector<glm::vec2>& outline) {
    std::vector<glm::vec2> out;
    for (glm::vec2 p : outline)
        if (out.empty() || glm::distance(out.back(), p) > 1e-6f) out.push_back(p);
    while (out.size() > 1 && glm::distance(out.front(), out.back()) <= 1e-6f) out.pop_back();
    return out;
}

glm::vec3 At(glm::vec2 p, float y) { return {p.x, y, p.y}; }

} // namespace

std::vector<uint32_t> MeshFactory::Triangulate(const std::vector<glm::vec2>& polygon) {
    std::vector<uint32_t> out;
    if (polygon.size() < 3) return out;
    std::vector<uint32_t> ring(polygon.size());
    for (uint32_t i = 0; i < ring.size(); ++i) ring[i] = i;
    // Clip ears counter-clockwise; flip the result back for a clockwise polygon.
    bool clockwise = SignedArea(polygon) < 0;
    if (clockwise) std::reverse(ring.begin(), ring.end());
    auto emit = [&](uint32_t a, uint32_t b, uint32_t c) {
        if (clockwise) out.insert(out.end(), {a, c, b});
        else out.insert(out.end(), {a, b, c});
    };
    while (ring.size() > 3) {
        size_t n = ring.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            uint32_t a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            if (Cross2(polygon[b] - polygon[a], polygon[c] - polygon[b]) <= 0) continue;
            bool empty = true;
            for (uint32_t k : ring)
                if (k != a && k != b && k != c && InTriangle(polygon[k], polygon[a], polygon[b], polygon[c])) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            emit(a, b, c);
            ring.erase(ring.begin() + long(i));
            clipped = true;
        }
        if (!clipped) {
            // Only straight corners left: clip one anyway, as a sliver, so the outline stays whole.
            emit(ring[n - 1], ring[0], ring[1]);
            ring.erase(ring.begin());
        }
    }
    emit(ring[0], ring[1], ring[2]);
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
    float slope = height != 0 ? (r0 - r1) / height : 0;
    auto dir = [&](float t) { return glm::vec3(std::cos(t * kTau), 0, std::sin(t * kTau)); };
    for (int i = 0; i < segments; ++i) {
        float t0 = float(i) / float(segments), t1 = float(i + 1) / float(segments), tm = (t0 + t1) * 0.5f;
        glm::vec3 d0 = dir(t0), d1 = dir(t1);
        auto side = [&](glm::vec3 d) { return glm::normalize(d + glm::vec3(0, slope, 0)); };
        uint32_t a = b.Vertex(d0 * r0 + glm::vec3(0, y0, 0), side(d0), {t0, 0});
        uint32_t c = b.Vertex(d1 * r0 + glm::vec3(0, y0, 0), side(d1), {t1, 0});
        if (r1 > 0) {
            uint32_t e = b.Vertex(d1 * r1 + glm::vec3(0, y1, 0), side(d1), {t1, 1});
            uint32_t f = b.Vertex(d0 * r1 + glm::vec3(0, y1, 0), side(d0), {t0, 1});
            b.Triangle(a, c, e, side(dir(tm)));
            b.Triangle(a, e, f, side(dir(tm)));
            b.Face(glm::vec3(0, y1, 0), d0 * r1 + glm::vec3(0, y1, 0),
                   d1 * r1 + glm::vec3(0, y1, 0), {0, 1, 0}, {0.5f, 0.5f}, glm::vec2(d0.x, d0.z) * 0.5f + 0.5f,
                   glm::vec2(d1.x, d1.z) * 0.5f + 0.5f);
        } else {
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
    rings = std::max(rings, 2);
    auto point = [&](int s, int r) {
        float lon = float(s) / float(segments) * kTau, lat = float(r) / float(rings) * std::numbers::pi_v<float>;
        return glm::vec3(std::sin(lat) * std::cos(lon), -std::cos(lat), std::sin(lat) * std::sin(lon));
    };
    auto vertex = [&](int s, int r) {
        glm::vec3 n = point(s, r);
        return b.Vertex(n * radius, n, {float(s) / float(segments), float(r) / float(rings)});
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            glm::vec3 mid = glm::normalize(point(s, r) + point(s + 1, r) + point(s, r + 1) + point(s + 1, r + 1));
            uint32_t a = vertex(s, r), c = vertex(s + 1, r), d = vertex(s + 1, r + 1), e = vertex(s, r + 1);
            if (r > 0) b.Triangle(a, c, d, mid);          // the bottom pole row has no lower edge
            if (r < rings - 1) b.Triangle(a, d, e, mid);  // the top pole row has no upper edge
        }
    b.EndSubMesh();
    mesh->Changed();
    return mesh;
}

std::shared_ptr<Mesh> MeshFactory::Plane(glm::vec2 size) {
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder b(*mesh);
    glm::vec2 h = size * 0.5f;
    b.Quad({-h.x, 0, -h.y}, {h.x, 0, -h.y}, {h.x, 0, h.y}, {-h.x, 0, h.y}, {0, 1, 0}, {0, 0}, {1, 0}, {1, 1},
           {0, 1});
    b.EndSubMesh();
    mesh->Changed();
    return mesh;
}

std::shared_ptr<Mesh> MeshFactory::Island(const IslandShape& shape) {
    auto mesh = std::make_shared<Mesh>();
    std::vector<glm::vec2> top = CleanOutline(shape.outline);
    if (top.size() < 3 || std::abs(SignedArea(top)) < 1e-9f || !IsSimple(top)) return mesh;

    MeshBuilder b(*mesh);
    const size_t n = top.size();
    const float depth = std::max(shape.depth, 1e-3f);
    const float rim = std::clamp(shape.rim, 0.0f, depth * 0.95f);
    const float scale = std::clamp(shape.bottomScale, 0.01f, 1.0f);
    const float yTop = shape.height, yRim = shape.height - rim, yBottom = shape.height - depth;
    const float uv = shape.uvScale;
    const float outwardSign = SignedArea(top) > 0 ? 1.0f : -1.0f;
    glm::vec2 centre = Centroid(top);
    std::vector<glm::vec2> bottom;
    for (glm::vec2 p : top) bottom.push_back(centre + (p - centre) * scale);
    std::vector<uint32_t> triangles = Triangulate(top);

    // Border: the upright rim, the tapered underside and the bottom cap.
    float along = 0;
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        glm::vec2 edge = top[j] - top[i];
        glm::vec3 out = glm::normalize(glm::vec3(edge.y, 0, -edge.x) * outwardSign);
        float next = along + glm::length(edge);
        if (rim > 0)
            b.Quad(At(top[i], yTop), At(top[j], yTop), At(top[j], yRim), At(top[i], yRim), out, glm::vec2(along, yTop) * uv,
                   glm::vec2(next, yTop) * uv, glm::vec2(next, yRim) * uv, glm::vec2(along, yRim) * uv);
        b.Quad(At(top[i], yRim), At(top[j], yRim), At(bottom[j], yBottom), At(bottom[i], yBottom),
               out + glm::vec3(0, -1, 0), glm::vec2(along, yRim) * uv, glm::vec2(next, yRim) * uv,
               glm::vec2(next, yBottom) * uv, glm::vec2(along, yBottom) * uv);
        along = next;
    }
    for (size_t t = 0; t < triangles.size(); t += 3) {
        glm::vec2 p0 = bottom[triangles[t]], p1 = bottom[triangles[t + 1]], p2 = bottom[triangles[t + 2]];
        b.Face(At(p0, yBottom), At(p1, yBottom), At(p2, yBottom), {0, -1, 0}, p0 * uv, p1 * uv, p2 * uv);
    }
    b.EndSubMesh();

    // Surface: the flat top.
    std::vector<uint32_t> topVertex;
    for (glm::vec2 p : top) topVertex.push_back(b.Vertex(At(p, yTop), {0, 1, 0}, p * uv));
    for (size_t t = 0; t < triangles.size(); t += 3)
        b.Triangle(topVertex[triangles[t]], topVertex[triangles[t + 1]], topVertex[triangles[t + 2]], {0, 1, 0});
    b.EndSubMesh();
    mesh->Changed();
    return mesh;
}

} // namespace Engine
