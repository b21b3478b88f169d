/*
 * Turns the scene's live mesh renderers into instanced draws, in two passes per frame. DrawOpaque
 * collects one item per submesh to draw, sorts the items into casters, opaque and transparent,
 * packs the instances of all three into one buffer, then fills the shadow map and draws the opaque
 * batches. DrawTransparent relies on the batches, instance buffer and shadow map that DrawOpaque
 * left, so it has to come after it in the same frame. Lists and batches hold pointers into _items,
 * which must not change between the two calls.
 */
#include "Platform/SceneRenderer.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshRenderer.h"
#include "Platform/GlApi.h"
#include <algorithm>
#include <string>

namespace Platform {

namespace {
// The model matrix arrives as four columns and the normal matrix as three, one set per instance,
// so a single draw can place many copies. The shadow depth program compiles this source too,
// without SHADOWED, and the light lookup then drops out.
const char* litVertex = R"(
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uShadowNormalOffset;
in vec3 aPosition;
in vec3 aNormal;
in vec4 aColor;
in vec2 aUv;
in vec4 iModel0;
in vec4 iModel1;
in vec4 iModel2;
in vec4 iModel3;
in vec3 iNormal0;
in vec3 iNormal1;
in vec3 iNormal2;
in vec4 iColor;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec4 vLight;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vColor = iColor * aColor;
    vUv = aUv;
#ifdef SHADOWED
    // Looked up a little off the surface: a few facets standing for a round shape would shade
    // themselves in stripes otherwise.
    // The sun's projection is orthographic, so the map's coordinates are linear across a
    // triangle and are worked out here rather than per pixel.
    vec4 light = uLightViewProjection * vec4(world.xyz + normalize(vNormal) * uShadowNormalOffset, 1.0);
    vLight = vec4(light.xyz / light.w * 0.5 + 0.5, 1.0);
#endif
    gl_Position = uViewProjection * world;
}
)";

// Compiled in variants (TEXTURED, UNLIT, SHADOWED) rather than branching on uniforms: a software
// rasteriser runs both sides of a branch, so every fragment paid for a texture and four shadow
// taps it did not use.
const char* litFragment = R"(
uniform vec2 uTiling;
uniform sampler2D uTexture;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowStrength;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec4 vLight;
out vec4 fragColor;

float Sunlight(float facing) {
#ifndef SHADOWED
    return 1.0;
#else
    vec3 p = vLight.xyz;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Surfaces turned away from the sun need a larger bias against self-shadowing.
    p.z -= uShadowTexel * (1.0 + 2.0 * (1.0 - clamp(facing, 0.0, 1.0)));
    // Four filtered taps, each a 2x2 comparison: as soft as a wider grid at a quarter of the cost.
    vec2 d = vec2(uShadowTexel * 0.75);
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-d.x, -d.y), p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(d.x, -d.y), p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(-d.x, d.y), p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(d.x, d.y), p.z));
    return lit * 0.25;
#endif
}

void main() {
    vec4 base = vColor;
#ifdef TEXTURED
    base *= texture(uTexture, vUv * uTiling);
#endif
#ifdef UNLIT
    fragColor = base;
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float facing = dot(n, uToSun);
    float direct = clamp(facing * 0.8 + 0.2, 0.0, 1.0) * clamp(facing * 4.0 + 0.5, 0.0, 1.0);
    float sun = mix(1.0, Sunlight(facing), uShadowStrength * 2.5);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 light = ambient * 0.75 + uSunColor * direct * sun * 0.62;
    fragColor = vec4(base.rgb * light, base.a);
#endif
}
)";

// The shadow pass masks colour writes, so the value written here is discarded and depth alone is
// kept.
const char* depthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Fine enough for the islands in view, at a quarter of the fill and memory of 2048.
constexpr int kShadowMapSize = 1024;

// The last eight names run in the same order as the eight entries of InstanceLayout; a change to
// one list needs the same change in the other.
const std::vector<std::string> attributes{"aPosition", "aNormal", "aColor",   "aUv",      "iModel0",  "iModel1",
                                          "iModel2",   "iModel3", "iNormal0", "iNormal1", "iNormal2", "iColor"};

// Whether a sphere reaches into the clip volume of a view-projection matrix (its six planes).
bool SphereInView(const glm::mat4& m, glm::vec3 centre, float radius) {
    // glm indexes a matrix by column, so the transpose makes rows[i] the i-th row.
    const glm::mat4 rows = glm::transpose(m);
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {1.0f, -1.0f}) {
            // A point is inside when -w <= x <= w in clip space, and likewise for y and z. Each
            // half of that, w + x >= 0 or w - x >= 0, is the last row plus or minus one axis row.
            const glm::vec4 plane = rows[3] + side * rows[axis];
            const float length = glm::length(glm::vec3(plane));
            // The plane is not normalised, so the radius is scaled by its length instead. With
            // plane (0, 0, 2, 4), a centre at z = -3 and radius 1, -6 + 4 = -2 is not below -2, so
            // a sphere that just touches is kept.
            if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius * length) return false;
        }
    // A sphere near a corner of the volume can pass all six tests and still be outside. That costs
    // a draw but drops nothing that is in view.
    return true;
}

// Shadows are depth alone: there the material does not part two items.
bool SameKind(const SceneRenderer::Item& a, const SceneRenderer::Item& b, bool anyMaterial) {
    // Materials compare by address: two separate objects with equal settings still make two kinds.
    return a.mesh == b.mesh && a.range.indexStart == b.range.indexStart && a.range.indexCount == b.range.indexCount &&
           (anyMaterial || a.material == b.material);
}
} // namespace

const std::vector<GpuBuffer::Attribute>& SceneRenderer::InstanceLayout() {
    // A vertex attribute holds at most four floats, so each matrix is passed column by column, as
    // a component count and a byte offset into Instance.
    static const std::vector<GpuBuffer::Attribute> layout{{4, offsetof(Instance, model)},
                                                          {4, offsetof(Instance, model) + sizeof(glm::vec4)},
                                                          {4, offsetof(Instance, model) + 2 * sizeof(glm::vec4)},
                                                          {4, offsetof(Instance, model) + 3 * sizeof(glm::vec4)},
                                                          {3, offsetof(Instance, normal)},
                                                          {3, offsetof(Instance, normal) + sizeof(glm::vec3)},
                                                          {3, offsetof(Instance, normal) + 2 * sizeof(glm::vec3)},
                                                          {4, offsetof(Instance, color)}};
    return layout;
}

SceneRenderer::SceneRenderer(PictureCache& pictures) : _pictures(pictures) {
    _depth = std::make_unique<Shader>("shadow depth", litVertex, depthFragment, attributes);
    _shadow = std::make_unique<ShadowMap>(kShadowMapSize);
    // This makes only the buffer's name; UploadInstances gives it storage once there is something
    // to put in it.
    Gl().GenBuffers(1, &_instanceBuffer);
}

SceneRenderer::~SceneRenderer() {
    GlApi& gl = Gl();
    // With no entry point loaded the delete is skipped rather than called through a null pointer.
    if (gl.DeleteBuffers) gl.DeleteBuffers(1, &_instanceBuffer);
}

CameraView SceneRenderer::ViewOf(const Engine::Camera& camera) {
    CameraView view;
    view.view = camera.ViewMatrix();
    view.projection = camera.ProjectionMatrix();
    view.position = camera.GetTransform().Position();
    view.forward = camera.GetTransform().Forward();
    view.background = glm::vec3(camera.backgroundColor);
    return view;
}

void SceneRenderer::Collect(Engine::Runtime& runtime, const CameraView& camera) {
    // Last frame's item pointers go stale here, which is why DrawOpaque empties its lists and
    // batches straight afterwards.
    _items.clear();
    _haveBounds = false;
    const glm::mat4 viewProjection = camera.ViewProjection();
    for (Engine::MeshRenderer* renderer : runtime.GetScene().FindObjectsOfType<Engine::MeshRenderer>()) {
        if (!renderer->IsLive()) continue;
        Engine::MeshFilter* filter = renderer->Filter();
        if (!filter) continue;
        const MeshCache::GpuMesh* gpu = _meshes.Get(filter->mesh);
        if (!gpu) continue;
        const glm::mat4& model = renderer->GetTransform().LocalToWorldMatrix();
        const glm::vec3 centre = glm::vec3(model * glm::vec4((gpu->boundsMin + gpu->boundsMax) * 0.5f, 1));
        // The largest axis scale keeps the sphere around a mesh stretched unevenly: a half
        // diagonal of 2 scaled by (1, 3, 1) gives radius 6.
        const float scale = std::max(
            {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
        const float radius = glm::length(gpu->boundsMax - gpu->boundsMin) * 0.5f * scale;
        const bool visible = SphereInView(viewProjection, centre, radius);
        // The inverse transpose keeps normals perpendicular to their surface under uneven scale.
        // It does not keep them unit length, so the shaders normalise.
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
        const auto& materials = renderer->Materials();
        const float depth = glm::dot(centre - camera.position, camera.forward);
        // A renderer without materials still draws its first submesh, in its own colour. Otherwise
        // submeshes beyond the material list are skipped: three submeshes with two materials draw
        // slots 0 and 1.
        for (size_t slot = 0; slot < gpu->subMeshes.size() && slot < std::max<size_t>(1, materials.size()); ++slot) {
            const Engine::Material* material = slot < materials.size() ? materials[slot].get() : nullptr;
            const glm::vec4 color = materials.empty() ? renderer->color : renderer->DrawColor(slot);
            if (color.a <= 0) continue; // nothing to see, and transparent things cast no shadow
            const bool transparent = material && (material->transparent || color.a < 0.999f);
            // Items out of view are stored as well, because something off screen can still throw
            // its shadow into the picture.
            _items.push_back({gpu,
                              gpu->subMeshes[slot],
                              material,
                              {model, {normal[0], normal[1], normal[2]}, color},
                              centre,
                              radius,
                              depth,
                              visible,
                              transparent});
        }
        // The shadow map covers what the camera sees, from the corners of each mesh's box.
        if (!visible) continue;
        // Each bit of c picks the low or high side of one axis: c = 5, binary 101, is max x, min
        // y, max z.
        for (int c = 0; c < 8; ++c) {
            glm::vec3 corner{c & 1 ? gpu->boundsMax.x : gpu->boundsMin.x, c & 2 ? gpu->boundsMax.y : gpu->boundsMin.y,
                             c & 4 ? gpu->boundsMax.z : gpu->boundsMin.z};
            glm::vec3 w = glm::vec3(model * glm::vec4(corner, 1));
            // The first corner replaces the box outright, so the previous frame's bounds cannot
            // stretch it.
            _boundsMin = _haveBounds ? glm::min(_boundsMin, w) : w;
            _boundsMax = _haveBounds ? glm::max(_boundsMax, w) : w;
            _haveBounds = true;
        }
    }
}

void SceneRenderer::MakeBatches(std::vector<const Item*>& items, bool keepOrder, bool anyMaterial,
                                std::vector<Batch>& out) {
    out.clear();
    if (!keepOrder) {
        // Kinds in order of first appearance, so the drawing order repeats from run to run.
        std::vector<const Item*> kinds;
        // Kinds A, B, A get the numbers 0, 1, 0 and are reordered to A, A, B, which makes two
        // batches. With keepOrder they stay as they are and make three.
        std::vector<size_t> kindOf(items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            size_t k = 0;
            while (k < kinds.size() && !SameKind(*kinds[k], *items[i], anyMaterial)) ++k;
            if (k == kinds.size()) kinds.push_back(items[i]);
            kindOf[i] = k;
        }
        std::vector<size_t> order(items.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        // The sort must be stable: within a kind the items keep the caller's near to far order.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return kindOf[a] < kindOf[b]; });
        std::vector<const Item*> sorted;
        sorted.reserve(items.size());
        for (size_t i : order) sorted.push_back(items[i]);
        items.swap(sorted);
    }
    // Offsets count from the start of the shared _instances, not from this list. If five casters
    // were packed first, the first opaque batch starts at 5.
    for (const Item* item : items) {
        if (out.empty() || !SameKind(*out.back().first, *item, anyMaterial))
            out.push_back({item, _instances.size(), 0});
        _instances.push_back(item->instance);
        ++out.back().count;
    }
}

void SceneRenderer::UploadInstances() {
    GlApi& gl = Gl();
    const size_t bytes = _instances.size() * sizeof(Instance);
    gl.BindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    if (bytes > _instanceCapacity) {
        // At least doubling keeps reallocation rare while a scene grows: from 1000 bytes, a need
        // of 1100 allocates 2000 and a need of 2500 allocates 2500. The buffer does not shrink.
        _instanceCapacity = std::max(bytes, _instanceCapacity * 2);
        gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(_instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) gl.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), _instances.data());
}

void SceneRenderer::DrawOpaque(Engine::Runtime& runtime, const CameraView& camera, const RenderLook& look,
                               FrameStats& stats) {
    Collect(runtime, camera);
    _meshes.Sweep();
    _opaque.clear();
    _transparent.clear();
    _casters.clear();
    // Emptied before the early return below, so that DrawTransparent finds nothing to draw when
    // the view is empty.
    _opaqueBatches.clear();
    _transparentBatches.clear();
    for (const Item& item : _items)
        if (item.visible) (item.transparent ? _transparent : _opaque).push_back(&item);
    if (_opaque.empty() && _transparent.empty()) return;
    _shadowsDrawn = _shadow->Valid() && _haveBounds && look.shadowStrength > 0;
    if (_shadowsDrawn) {
        // Fit has to come before the caster test, which uses the light's matrix.
        _shadow->Fit(look.sunDirection, _boundsMin, _boundsMax);
        for (const Item& item : _items)
            if (!item.transparent && !(item.material && (item.material->unlit || !item.material->castShadows)) &&
                SphereInView(_shadow->LightViewProjection(), item.centre, item.radius))
                _casters.push_back(&item);
    }
    // Opaque surfaces near to far, so the depth test spares the shading of what they hide.
    std::stable_sort(_opaque.begin(), _opaque.end(), [](const Item* a, const Item* b) { return a->depth < b->depth; });
    // Blending mixes with what is already drawn, so the farthest goes first; keepOrder below
    // preserves this even where it splits a kind into several batches.
    std::stable_sort(_transparent.begin(), _transparent.end(),
                     [](const Item* a, const Item* b) { return a->depth > b->depth; });
    _instances.clear();
    MakeBatches(_casters, false, true, _casterBatches);
    MakeBatches(_opaque, false, false, _opaqueBatches);
    MakeBatches(_transparent, true, false, _transparentBatches);
    // One upload serves the whole frame, so it waits for all three lists and precedes the first
    // draw.
    UploadInstances();

    // The shadow pass changes depth and culling state, so the state for the opaque pass is set
    // after it.
    DrawShadows(look, stats);
    GlApi& gl = Gl();
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    // Clockwise triangles are the front ones, both for culling and for gl_FrontFacing, which flips
    // normals in the lit shader.
    gl.FrontFace(GL_CW);
    gl.Disable(GL_BLEND);
    gl.DepthMask(GL_TRUE);
    DrawBatches(_opaqueBatches, camera, look, stats);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
}

void SceneRenderer::DrawTransparent(const CameraView& camera, const RenderLook& look, FrameStats& stats) {
    if (_transparentBatches.empty()) return;
    GlApi& gl = Gl();
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.FrontFace(GL_CW);
    gl.Enable(GL_BLEND);
    // Alpha has its own source factor so that an opaque target stays opaque: 0.5 over 1 gives 0.5
    // + 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are hidden by opaque ones but write no depth, so they cannot cut out
    // one another.
    gl.DepthMask(GL_FALSE);
    DrawBatches(_transparentBatches, camera, look, stats);
    // Depth writes go back on because glClear obeys the mask too.
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
}

void SceneRenderer::DrawShadows(const RenderLook&, FrameStats& stats) {
    if (!_shadowsDrawn) return;
    GlApi& gl = Gl();
    _shadow->Begin();
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.Disable(GL_CULL_FACE);
    gl.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    _depth->Use();
    _depth->Set("uViewProjection", _shadow->LightViewProjection());
    _depth->Set("uLightViewProjection", glm::mat4(1));
    _depth->Set("uShadowNormalOffset", 0.0f);
    const auto& layout = InstanceLayout();
    // Caster batches may mix materials, so the first item's material says nothing about the others
    // and is not read here.
    for (const Batch& batch : _casterBatches) {
        const Item& item = *batch.first;
        // A mesh with a shadow buffer of its own is drawn from that buffer's full index count, not
        // from the item's range.
        if (GpuBuffer* standIn = item.mesh->shadow.get()) {
            standIn->SetInstances(_instanceBuffer, layout, sizeof(Instance), batch.offset * sizeof(Instance));
            standIn->DrawInstanced(stats, 0, standIn->IndexCount(), batch.count);
            continue;
        }
        item.mesh->buffer->SetInstances(_instanceBuffer, layout, sizeof(Instance), batch.offset * sizeof(Instance));
        item.mesh->buffer->DrawInstanced(stats, item.range.indexStart, item.range.indexCount, batch.count);
    }
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    _shadow->End();
}

const Shader& SceneRenderer::Lit(bool textured, bool unlit, bool shadowed) {
    // Textured and shadowed, for example, is 1 | 4 = 5.
    const int variant = (textured ? 1 : 0) | (unlit ? 2 : 0) | (shadowed ? 4 : 0);
    std::unique_ptr<Shader>& shader = _lit[size_t(variant)];
    if (!shader) {
        // Built on first use: most scenes need two or three of them.
        std::string defines;
        // The same defines go in front of both stages, so they agree on whether vLight is filled
        // in.
        if (textured) defines += "#define TEXTURED\n";
        if (unlit) defines += "#define UNLIT\n";
        if (shadowed) defines += "#define SHADOWED\n";
        shader = std::make_unique<Shader>("lit", defines + litVertex, defines + litFragment, attributes);
    }
    return *shader;
}

void SceneRenderer::SetLook(const Shader& lit, const CameraView& camera, const RenderLook& look) const {
    lit.Use();
    lit.Set("uViewProjection", camera.ViewProjection());
    lit.Set("uLightViewProjection", _shadow->LightViewProjection());
    // The look gives the direction the light travels, and the shader wants the one towards the
    // sun. It must not be zero, or normalising fails.
    lit.Set("uToSun", -glm::normalize(look.sunDirection));
    lit.Set("uSunColor", look.sunColor);
    lit.Set("uSkyAmbient", look.skyAmbient);
    lit.Set("uGroundAmbient", look.groundAmbient);
    lit.Set("uShadowStrength", look.shadowStrength);
    lit.Set("uShadowTexel", 1.0f / float(_shadow->Size()));
    // The offset is in world units, one and a half shadow texels: 0.15 where a texel covers 0.1.
    lit.Set("uShadowNormalOffset", 1.5f * _shadow->TexelWorldSize());
    // These units match the Bind(0) and Bind(1) calls in DrawBatches.
    lit.Set("uTexture", 0);
    lit.Set("uShadowMap", 1);
}

void SceneRenderer::DrawBatches(const std::vector<Batch>& batches, const CameraView& camera, const RenderLook& look,
                                FrameStats& stats) {
    if (batches.empty()) return;
    GlApi& gl = Gl();
    _shadow->Bind(1);
    gl.CullFace(GL_BACK);
    const auto& layout = InstanceLayout();
    const Shader* used = nullptr;
    for (const Batch& batch : batches) {
        const Item& item = *batch.first;
        const Engine::Material* m = item.material;
        // An item without a material is culled like a single-sided one.
        bool culled = !(m && m->doubleSided);
        if (culled) gl.Enable(GL_CULL_FACE);
        else gl.Disable(GL_CULL_FACE);
        const Texture* texture = m && m->texture ? _pictures.Get(m->texture, m->tiling != glm::vec2(1)) : nullptr;
        if (texture) texture->Bind(0);
        const bool unlit = m && m->unlit;
        const Shader& lit = Lit(texture != nullptr, unlit, !unlit && _shadowsDrawn);
        // Lit returns the same object for a variant each time, so its address shows whether the
        // program changed. Uniforms stay with their program, and the look is set again only on a
        // change.
        if (&lit != used) {
            used = &lit;
            SetLook(lit, camera, look);
        }
        // Tiling belongs to the material, so it is set for each batch even when the program stays
        // the same.
        lit.Set("uTiling", m ? m->tiling : glm::vec2(1));
        item.mesh->buffer->SetInstances(_instanceBuffer, layout, sizeof(Instance), batch.offset * sizeof(Instance));
        item.mesh->buffer->DrawInstanced(stats, item.range.indexStart, item.range.indexCount, batch.count);
    }
}

} // namespace Platform
