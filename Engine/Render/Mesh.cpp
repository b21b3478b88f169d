/*
 * Turns a mesh file into a Mesh and registers the reader for the "Meshes" kind. ReadMesh picks one
 * of three readers by the key it finds: sizes and outlines go to MeshFactory after a range check,
 * raw lists are copied and checked here. The record structs hold the values and defaults of a file
 * while it is read. Problems are reported through the LoadContext, whose pushed field name must be
 * popped again on the normal path.
 */
#include "Engine/Render/Mesh.h"
#include "Engine/Core/AssetTypeRegistry.h"
#include "Engine/Core/FieldVisitor.h"
#include "Engine/Render/MeshFactory.h"
#include <fmt/format.h>
#include <nlohmann/json.hpp>

// Reads Assets/Meshes/<Name>.json; the formats are listed in Mesh.h.

namespace Engine {
namespace {

struct Primitive {
    std::string primitive;
    glm::vec3 size{1};
    float radius = 0.5f;
    float height = 1;
    int segments = 24;
    int rings = 12;

    template <class V>
    void Fields(V& v) {
        v("primitive", primitive);
        v("size", size);
        v("radius", radius);
        v("height", height);
        v("segments", segments);
        v("rings", rings);
    }
};

struct RawMesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<int> indices;

    template <class V>
    void Fields(V& v) {
        v("positions", positions);
        v("normals", normals);
        v("indices", indices);
    }
};

std::shared_ptr<Mesh> ReadPrimitive(const nlohmann::json& file, LoadContext& ctx) {
    Primitive p;
    // A copy, because the file is const and the size may need a third number.
    nlohmann::json j = file;
    // A plane's size is two numbers; widen it so one field type serves every primitive.
    if (auto it = j.find("size"); it != j.end() && it->is_array() && it->size() == 2) it->push_back(0);
    FieldTraits<Primitive>::Read(j, p, ctx);
    ctx.PushField("primitive");
    // These checks cover the fields of each primitive, used or not: a box with "radius": -1 fails
    // too. A size of 0 passes, which the widened plane size [10, 10, 0] needs.
    if (p.radius <= 0 || p.height <= 0 || p.size.x < 0 || p.size.y < 0 || p.size.z < 0)
        ctx.Fail("sizes must be positive");
    if (p.segments < 3 || p.segments > 512 || p.rings < 2 || p.rings > 512)
        ctx.Fail("expected 3 to 512 segments and 2 to 512 rings");
    std::shared_ptr<Mesh> mesh;
    if (p.primitive == "box") mesh = MeshFactory::Box(p.size);
    else if (p.primitive == "cylinder") mesh = MeshFactory::Cylinder(p.radius, p.height, p.segments);
    else if (p.primitive == "cone") mesh = MeshFactory::Cone(p.radius, p.height, p.segments);
    else if (p.primitive == "sphere") mesh = MeshFactory::Sphere(p.radius, p.segments, p.rings);
    else if (p.primitive == "plane") mesh = MeshFactory::Plane({p.size.x, p.size.y});
    else ctx.Fail("unknown primitive \"" + p.primitive + "\": expected box, cylinder, cone, sphere or plane");
    ctx.PopField();
    return mesh;
}

std::shared_ptr<Mesh> ReadIsland(const nlohmann::json& file, LoadContext& ctx) {
    ctx.CheckKnownFields(file, {{"island", "record"}});
    IslandShape shape;
    ctx.PushField("island");
    FieldTraits<IslandShape>::Read(file.at("island"), shape, ctx);
    // Checked before the factory runs, so an oversized outline is not triangulated first.
    if (shape.outline.size() > MeshFactory::maxIslandCorners) {
        ctx.PushField("outline");
        ctx.Fail(
            fmt::format("expected at most {} corners, not {}", MeshFactory::maxIslandCorners, shape.outline.size()));
    }
    if (shape.depth <= 0 || shape.rim < 0 || shape.bottomScale <= 0 || shape.bottomScale > 1)
        ctx.Fail("expected depth > 0, rim >= 0 and bottomScale in (0, 1]");
    auto mesh = MeshFactory::Island(shape);
    // MeshFactory::Island reports an unusable outline by returning a mesh without indices; this
    // turns that into a load error.
    if (mesh->indices.empty()) ctx.Fail("the outline needs three or more corners and must not cross itself");
    ctx.PopField();
    return mesh;
}

// Fills positions, normals and indices only. Colours, uvs and sub-meshes stay empty, so GetSubMesh
// treats all the indices as one sub-mesh.
std::shared_ptr<Mesh> ReadRaw(const nlohmann::json& file, LoadContext& ctx) {
    RawMesh raw;
    FieldTraits<RawMesh>::Read(file, raw, ctx);
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = raw.positions;
    if (!raw.normals.empty() && raw.normals.size() != raw.positions.size()) {
        ctx.PushField("normals");
        ctx.Fail("expected one normal per position");
    }
    mesh->normals = raw.normals;
    ctx.PushField("indices");
    if (raw.indices.size() % 3 != 0) ctx.Fail("expected three indices per triangle");
    for (int i : raw.indices) {
        // With 3 positions the valid indices are 0 to 2. The sign is tested first, so the cast to
        // size_t sees no negative number.
        if (i < 0 || size_t(i) >= raw.positions.size()) ctx.Fail("index " + std::to_string(i) + " names no position");
        mesh->indices.push_back(uint32_t(i));
    }
    ctx.PopField();
    mesh->Changed();
    return mesh;
}

std::shared_ptr<Asset> ReadMesh(const nlohmann::json& file, LoadContext& ctx) {
    if (!file.is_object()) ctx.Fail("expected an object naming a primitive, an island or positions");
    // The order decides when a file has several of these keys: "primitive" wins over "island", and
    // "island" over "positions".
    if (file.contains("primitive")) return ReadPrimitive(file, ctx);
    if (file.contains("island")) return ReadIsland(file, ctx);
    if (file.contains("positions")) return ReadRaw(file, ctx);
    ctx.Fail("expected \"primitive\", \"island\" or \"positions\"");
    return nullptr;
}

const AssetTypeRegistrar meshKind{"Meshes", Mesh::StaticType(), ReadMesh};

} // namespace
} // namespace Engine
