/*
 * Checks generated meshes by their geometry instead of by stored vertex lists. Helpers pair up
 * edges to show that a surface is closed, sum signed tetrahedra for its volume, and compare
 * normals with the winding. Islands and solid primitives go through all of them, with expected
 * volumes from formulas, since a closed mesh that faces outward can still have the wrong size.
 * Further tests cover outlines that must give an empty mesh, and meshes read from files, including
 * the error text for faulty ones.
 */
#include "Engine/Render/MeshFactory.h"
#include "RenderTestKit.h"
#include <cmath>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <map>
#include <numbers>
#include <tuple>

namespace {

using Engine::Mesh;
using Engine::MeshFactory;

using VertexKey = std::tuple<long, long, long>;
// Rounds to steps of 0.0001 so that vertices doubled at one place, for separate normals or
// sub-meshes, count as the same corner: 1.50004 and 1.5 both give 15000.
VertexKey Quantise(glm::vec3 p) { return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)}; }

// Closed: every edge, by position, is walked once in each direction by the triangles beside it.
void ExpectClosed(const Mesh& mesh) {
    std::map<std::pair<VertexKey, VertexKey>, int> edges;
    for (size_t t = 0; t < mesh.indices.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            VertexKey a = Quantise(mesh.positions[mesh.indices[t + e]]);
            VertexKey b = Quantise(mesh.positions[mesh.indices[t + (e + 1) % 3]]);
            ++edges[{a, b}];
        }
    int open = 0;
    // Asking count() first keeps operator[] from inserting a zero entry for a missing partner,
    // which the loop could then visit and count as open too.
    for (auto& [edge, count] : edges)
        if (edges.count({edge.second, edge.first}) == 0 || edges[{edge.second, edge.first}] != count) ++open;
    EXPECT_EQ(open, 0) << "edges without a partner walking the other way";
}

// Positive when the triangles face outward (cross(b - a, c - a) points out).
double SignedVolume(const Mesh& mesh) {
    double v = 0;
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        glm::dvec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                   c = mesh.positions[mesh.indices[t + 2]];
        // Each triangle forms a tetrahedron with the origin. On a closed mesh the parts outside
        // the body cancel out, so the sum does not depend on where the origin lies.
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return v;
}

// Stored normals agree with the winding.
void ExpectNormalsFollowWinding(const Mesh& mesh) {
    // A failed ASSERT leaves only this helper, so the loop never reads normals that are not there,
    // while the calling test goes on.
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    int wrong = 0;
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        glm::vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                  c = mesh.positions[mesh.indices[t + 2]];
        glm::vec3 face = glm::cross(b - a, c - a);
        // The cross product's length is twice the triangle's area; slivers this thin have no
        // dependable direction to compare with.
        if (glm::length(face) < 1e-8f) continue;
        // Only the side is tested, not the angle, so smoothed normals that lean away from the flat
        // face still pass.
        for (int k = 0; k < 3; ++k)
            if (glm::dot(mesh.normals[mesh.indices[t + k]], face) <= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
}

// Shoelace formula: each side adds the cross product of its two ends, and j trails i so that the
// last corner joins the first. Each side of the 4 by 4 square below adds 8, so the sum is 32 and
// the area 16. The absolute value makes the direction of the outline irrelevant.
float PolygonArea(const std::vector<glm::vec2>& p) {
    float a = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
    return std::abs(a) * 0.5f;
}

struct IslandCase {
    const char* name;
    std::vector<glm::vec2> outline;
};
// Cases print by name in test names and failures, not as raw bytes.
void PrintTo(const IslandCase& c, std::ostream* out) { *out << c.name; }

class RenderIsland : public ::testing::TestWithParam<IslandCase> {};

TEST_P(RenderIsland, IsClosedFacesOutwardAndHasTheSlabVolume) {
    Engine::IslandShape shape;
    shape.outline = GetParam().outline;
    shape.height = 0.25f;
    shape.rim = 0.2f;
    shape.depth = 1.4f;
    shape.bottomScale = 0.5f;
    auto mesh = MeshFactory::Island(shape);
    // The closed and winding checks would pass on an empty mesh with nothing to look at, so that
    // case is ruled out first.
    ASSERT_FALSE(mesh->indices.empty());
    ExpectClosed(*mesh);
    ExpectNormalsFollowWinding(*mesh);

    // A prism for the rim plus a frustum of similar outlines: h/3 (A1 + A2 + sqrt(A1 A2)).
    double area = PolygonArea(shape.outline), s = shape.bottomScale, taper = shape.depth - shape.rim;
    // Scaling lengths by s scales the bottom area by s * s, so sqrt(A1 A2) is area * s. For the
    // square of area 16 the rim holds 16 * 0.2 = 3.2 and the taper 1.2 / 3 * 16 * 1.75 = 11.2,
    // together 14.4. The height only shifts the slab and does not enter.
    double expected = area * shape.rim + taper / 3 * area * (1 + s * s + s);
    EXPECT_NEAR(SignedVolume(*mesh), expected, 1e-3 * expected);

    // Sub-mesh 1, the surface, is the flat top facing up over the whole outline.
    ASSERT_EQ(mesh->SubMeshCount(), 2u);
    Engine::SubMesh top = mesh->GetSubMesh(1);
    double topArea = 0;
    for (uint32_t i = top.indexStart; i < top.indexStart + top.indexCount; i += 3) {
        glm::vec3 a = mesh->positions[mesh->indices[i]], b = mesh->positions[mesh->indices[i + 1]],
                  c = mesh->positions[mesh->indices[i + 2]];
        EXPECT_FLOAT_EQ(a.y, shape.height);
        glm::vec3 n = glm::cross(b - a, c - a);
        EXPECT_GE(n.y, 0);
        topArea += glm::length(n) * 0.5;
    }
    // An overlap between triangles or a hole in the surface would move this sum away from the
    // outline's area, which matters most for the concave outlines.
    EXPECT_NEAR(topArea, area, 1e-4 * area);
    EXPECT_EQ(mesh->GetSubMesh(0).indexCount + top.indexCount, mesh->indices.size());
}

// Outlines may run either way round, and the reversed cases must still come out facing outward.
std::vector<glm::vec2> Reversed(std::vector<glm::vec2> p) { return {p.rbegin(), p.rend()}; }
const std::vector<glm::vec2> kSquare = {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}};
// An L-shaped coast with a bay, and a straight run of three corners.
const std::vector<glm::vec2> kBay = {{0, 0}, {4, 0}, {4, 1}, {1.5f, 1}, {1.5f, 3}, {3, 3}, {3, 4}, {0, 4}, {0, 2}};

// Long outlines: a round coast, a star whose every other corner is concave, and a cog of deep
// inlets, each with many concave corners looking into the same ears. Radii repeat in `pattern`.
std::vector<glm::vec2> Ring(int corners, std::vector<float> pattern) {
    std::vector<glm::vec2> p;
    for (int i = 0; i < corners; ++i) {
        // Corner i sits at i / corners of a full turn, counter-clockwise. The pattern {5, 3.5}
        // alternates points and dents, while {5, 5, 1.5, 1.5} makes teeth and gaps two corners
        // wide. The 2000 corners used below divide evenly by 2 and 4, so the pattern also fits
        // where the ring closes.
        float a = float(i) / float(corners) * 6.2831853f, r = pattern[size_t(i) % pattern.size()];
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

INSTANTIATE_TEST_SUITE_P(Outlines, RenderIsland,
                         ::testing::Values(IslandCase{"Square", kSquare},
                                           IslandCase{"SquareReversed", Reversed(kSquare)}, IslandCase{"Bay", kBay},
                                           IslandCase{"BayReversed", Reversed(kBay)},
                                           IslandCase{"Round", Ring(2000, {5})},
                                           IslandCase{"Star", Ring(2000, {5, 3.5f})},
                                           IslandCase{"StarReversed", Reversed(Ring(2000, {5, 3.5f}))},
                                           IslandCase{"Cog", Ring(2000, {5, 5, 1.5f, 1.5f})},
                                           IslandCase{"CogReversed", Reversed(Ring(2000, {5, 5, 1.5f, 1.5f}))}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RenderIslandOutline, CrossingOrTooShortOutlinesGiveNoMesh) {
    Engine::IslandShape bow;
    // The side from (0, 0) to (2, 2) and the one from (2, 0) to (0, 2) cross at (1, 1).
    bow.outline = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    EXPECT_TRUE(MeshFactory::Island(bow)->indices.empty());
    Engine::IslandShape line;
    // With the repeated corner counted once, only two remain, which enclose no area.
    line.outline = {{0, 0}, {1, 0}, {1, 0}};
    EXPECT_TRUE(MeshFactory::Island(line)->indices.empty());
    // One crossing among thousands of corners: two neighbours swapped, far from the first corner.
    Engine::IslandShape knot;
    knot.outline = Ring(4000, {5});
    // The outline now runs 2499, 2501, 2500, 2502 in terms of the old corners, so the sides 2499
    // to 2501 and 2500 to 2502 cross.
    std::swap(knot.outline[2500], knot.outline[2501]);
    EXPECT_TRUE(MeshFactory::Island(knot)->indices.empty());
}

TEST(RenderPrimitives, AreClosedFaceOutwardAndHaveTheirVolumes) {
    const double pi = std::numbers::pi;
    // Area of a regular n-gon with corners at radius r, as n triangles of r * r * sin(2 pi / n) /
    // 2. For r = 1 and n = 12 that is 12 * 0.5 * 0.5 = 3, so the cone of height 3 is expected to
    // hold 3, not pi.
    auto ring = [&](double r, int n) { return n * 0.5 * r * r * std::sin(2 * pi / n); };
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        double volume;
        // A share of the volume, not an absolute amount. The sphere gets 2% because its flat
        // facets are measured against a round ball, while the cylinder and cone are measured
        // against their faceted shapes.
        double tolerance;
    } cases[] = {
        {"box", MeshFactory::Box({1, 2, 3}), 6, 1e-4},
        {"cylinder", MeshFactory::Cylinder(0.5f, 2, 16), ring(0.5, 16) * 2, 1e-3},
        {"cone", MeshFactory::Cone(1, 3, 12), ring(1, 12) * 3 / 3, 1e-3},
        {"sphere", MeshFactory::Sphere(1, 48, 24), 4.0 / 3.0 * pi, 0.02},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectClosed(*c.mesh);
        ExpectNormalsFollowWinding(*c.mesh);
        EXPECT_NEAR(SignedVolume(*c.mesh), c.volume, c.tolerance * c.volume);
    }
    // A plane encloses nothing, so the closed and volume checks do not apply to it.
    auto plane = MeshFactory::Plane({4, 2});
    ExpectNormalsFollowWinding(*plane);
    for (auto n : plane->normals) EXPECT_EQ(n, glm::vec3(0, 1, 0));
}

TEST(RenderMeshFiles, PrimitivesIslandsAndRawMeshesLoadAndFaultsNameTheField) {
    RenderTest::TempAssets assets("render-mesh");
    assets.Write("Meshes/Crate.json", R"({"primitive": "box", "size": [2, 2, 2]})");
    assets.Write("Meshes/Home.json",
                 R"({"island": {"outline": [[-2,-2],[2,-2],[2,2],[-2,2]], "depth": 1, "rim": 0.1}})");
    assets.Write("Meshes/Tri.json", R"({"positions": [[0,0,0],[0,1,0],[1,0,0]], "indices": [0, 1, 2]})");
    assets.Write("Meshes/Blob.json", R"({"primitive": "blob"})");
    assets.Write("Meshes/Bad.json", R"({"positions": [[0,0,0]], "indices": [0, 1, 2]})");
    std::string huge = R"({"island": {"outline": [)";
    // The `<=` writes one corner more than the limit: 0 to 20000 makes 20001.
    for (int i = 0; i <= int(MeshFactory::maxIslandCorners); ++i)
        huge += fmt::format("{}[{}, {}]", i ? "," : "", i, i % 2);
    assets.Write("Meshes/Huge.json", huge + "]}}");
    EXPECT_NEAR(SignedVolume(*assets.library.Load<Mesh>("Crate")), 8, 1e-4);
    EXPECT_EQ(assets.library.Load<Mesh>("Home")->SubMeshCount(), 2u);
    EXPECT_EQ(assets.library.Load<Mesh>("Tri")->TriangleCount(), 1u);
    // Returns the error text, or "loaded" when nothing was thrown, so that a missing error fails
    // the searches below with a readable message.
    auto message = [&](const char* name) {
        try {
            assets.library.Load<Mesh>(name);
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("loaded");
    };
    EXPECT_NE(message("Blob").find("unknown primitive \"blob\""), std::string::npos) << message("Blob");
    EXPECT_NE(message("Blob").find("Blob.json"), std::string::npos) << message("Blob");
    // With a single position index 0 is still valid, so index 1 is the first one at fault.
    EXPECT_NE(message("Bad").find("index 1 names no position"), std::string::npos) << message("Bad");
    EXPECT_NE(message("Huge").find("Huge.json: island.outline: expected at most 20000 corners, not 20001"),
              std::string::npos)
        << message("Huge");
}

} // namespace
