#include "Platform/SceneRenderer.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshRenderer.h"
#include "Platform/GlApi.h"
#include <algorithm>

namespace Platform {

namespace {
const char* litVertex = R"(
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uLightViewProjection;
in vec3 aPosition;
in vec3 aNormal;
in vec4 aColor;
in vec2 aUv;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec4 vLight;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(uNormalMatrix) * aNormal;
    vColor = aColor;
    vUv = aUv;
    vLight = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

const char* litFragment = R"(
uniform vec4 uColor;
uniform float uUnlit;
uniform float uTextured;
uniform vec2 uTiling;
uniform sampler2D uTexture;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowStrength;
uniform float uShadows;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec4 vLight;
in vec3 vWorld;
out vec4 fragColor;

float Sunlight(float facing) {
    if (uShadows < 0.5) return 1.0;
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Surfaces turned away from the sun need a larger bias against self-shadowing.
    p.z -= uShadowTexel * (1.0 + 2.0 * (1.0 - clamp(facing, 0.0, 1.0)));
    float lit = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            lit += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel * 1.5, p.z));
    return lit / 9.0;
}

void main() {
    vec4 base = uColor * vColor;
    if (uTextured > 0.5) base *= texture(uTexture, vUv * uTiling);
    if (uUnlit > 0.5) {
        fragColor = base;
        return;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toSun = -normalize(uSunDirection);
    float facing = dot(n, toSun);
    float direct = clamp(facing * 0.8 + 0.2, 0.0, 1.0) * clamp(facing * 4.0 + 0.5, 0.0, 1.0);
    float sun = mix(1.0, Sunlight(facing), uShadowStrength * 2.5);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 light = ambient * 0.75 + uSunColor * direct * sun * 0.62;
    fragColor = vec4(base.rgb * light, base.a);
}
)";

const char* depthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

const std::vector<std::string> attributes{"aPosition", "aNormal", "aColor", "aUv"};

glm::mat4 NormalMatrix(const glm::mat4& model) { return glm::mat4(glm::transpose(glm::inverse(glm::mat3(model)))); }
} // namespace

SceneRenderer::SceneRenderer(PictureCache& pictures) : _pictures(pictures) {
    _lit = std::make_unique<Shader>("lit", litVertex, litFragment, attributes);
    _depth = std::make_unique<Shader>("shadow depth", litVertex, depthFragment, attributes);
    _shadow = std::make_unique<ShadowMap>(2048);
}

SceneRenderer::~SceneRenderer() = default;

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
    _items.clear();
    _haveBounds = false;
    for (Engine::MeshRenderer* renderer : runtime.GetScene().FindObjectsOfType<Engine::MeshRenderer>()) {
        if (!renderer->IsLive()) continue;
        Engine::MeshFilter* filter = renderer->Filter();
        if (!filter) continue;
        const MeshCache::GpuMesh* gpu = _meshes.Get(filter->mesh);
        if (!gpu) continue;
        glm::mat4 model = renderer->GetTransform().LocalToWorldMatrix();
        const auto& materials = renderer->Materials();
        glm::vec3 centre = glm::vec3(model * glm::vec4((gpu->boundsMin + gpu->boundsMax) * 0.5f, 1));
        const float depth = glm::dot(centre - camera.position, camera.forward);
        for (size_t slot = 0; slot < gpu->subMeshes.size() && slot < std::max<size_t>(1, materials.size()); ++slot) {
            const Engine::Material* material = slot < materials.size() ? materials[slot].get() : nullptr;
            glm::vec4 color = materials.empty() ? renderer->color : renderer->DrawColor(slot);
            _items.push_back({gpu, gpu->subMeshes[slot], model, color, material, depth});
        }
        // World bounds of what casts shadows, from the corners of each mesh's box.
        for (int c = 0; c < 8; ++c) {
            glm::vec3 corner{c & 1 ? gpu->boundsMax.x : gpu->boundsMin.x, c & 2 ? gpu->boundsMax.y : gpu->boundsMin.y,
                             c & 4 ? gpu->boundsMax.z : gpu->boundsMin.z};
            glm::vec3 w = glm::vec3(model * glm::vec4(corner, 1));
            _boundsMin = _haveBounds ? glm::min(_boundsMin, w) : w;
            _boundsMax = _haveBounds ? glm::max(_boundsMax, w) : w;
            _haveBounds = true;
        }
    }
}

void SceneRenderer::Draw(Engine::Runtime& runtime, const CameraView& camera, const RenderLook& look, int width,
                         int height, FrameStats& stats) {
    Collect(runtime, camera);
    _meshes.Sweep();
    if (_items.empty()) return;
    DrawShadows(look, width, height, stats);
    std::vector<const Item*> opaque, transparent;
    for (const Item& item : _items)
        (item.material && (item.material->transparent || item.color.a < 0.999f) ? transparent : opaque).push_back(&item);
    std::stable_sort(transparent.begin(), transparent.end(), [](const Item* a, const Item* b) { return a->depth > b->depth; });
    GlApi& gl = Gl();
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.FrontFace(GL_CW);
    gl.Disable(GL_BLEND);
    gl.DepthMask(GL_TRUE);
    DrawItems(opaque, camera, look, stats);
    gl.Enable(GL_BLEND);
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.DepthMask(GL_FALSE);
    DrawItems(transparent, camera, look, stats);
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
}

void SceneRenderer::DrawShadows(const RenderLook& look, int width, int height, FrameStats& stats) {
    _shadowsDrawn = _shadow->Valid() && _haveBounds && look.shadowStrength > 0;
    if (!_shadowsDrawn) return;
    GlApi& gl = Gl();
    _shadow->Begin(look.sunDirection, _boundsMin, _boundsMax);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.Disable(GL_CULL_FACE);
    gl.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    _depth->Use();
    _depth->Set("uViewProjection", _shadow->LightViewProjection());
    _depth->Set("uLightViewProjection", glm::mat4(1));
    for (const Item& item : _items) {
        if (item.material && (item.material->transparent || item.material->unlit)) continue;
        _depth->Set("uModel", item.model);
        item.mesh->buffer->Draw(stats, item.range.indexStart, item.range.indexCount);
    }
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    _shadow->End(width, height);
}

void SceneRenderer::DrawItems(const std::vector<const Item*>& items, const CameraView& camera, const RenderLook& look,
                              FrameStats& stats) {
    if (items.empty()) return;
    GlApi& gl = Gl();
    _lit->Use();
    _lit->Set("uViewProjection", camera.ViewProjection());
    _lit->Set("uLightViewProjection", _shadow->LightViewProjection());
    _lit->Set("uSunDirection", look.sunDirection);
    _lit->Set("uSunColor", look.sunColor);
    _lit->Set("uSkyAmbient", look.skyAmbient);
    _lit->Set("uGroundAmbient", look.groundAmbient);
    _lit->Set("uShadowStrength", look.shadowStrength);
    _lit->Set("uShadows", _shadowsDrawn ? 1.0f : 0.0f);
    _lit->Set("uShadowTexel", 1.0f / float(_shadow->Size()));
    _lit->Set("uTexture", 0);
    _lit->Set("uShadowMap", 1);
    _shadow->Bind(1);
    gl.CullFace(GL_BACK);
    for (const Item* item : items) {
        const Engine::Material* m = item->material;
        bool culled = !(m && m->doubleSided);
        if (culled) gl.Enable(GL_CULL_FACE);
        else gl.Disable(GL_CULL_FACE);
        const Texture* texture = m && m->texture ? _pictures.Get(m->texture, m->tiling != glm::vec2(1)) : nullptr;
        if (texture) texture->Bind(0);
        _lit->Set("uTextured", texture ? 1.0f : 0.0f);
        _lit->Set("uTiling", m ? m->tiling : glm::vec2(1));
        _lit->Set("uUnlit", m && m->unlit ? 1.0f : 0.0f);
        _lit->Set("uColor", item->color);
        _lit->Set("uModel", item->model);
        _lit->Set("uNormalMatrix", NormalMatrix(item->model));
        item->mesh->buffer->Draw(stats, item->range.indexStart, item->range.indexCount);
    }
}

} // namespace Platform
