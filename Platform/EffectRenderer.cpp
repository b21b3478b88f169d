/*
 * Turns live line renderers and particle systems into one batch of world-space quads, rebuilt from
 * nothing on each Draw. AddLine and AddParticles first call StartRun to choose the texture and
 * softness, then Quad to append vertices and indices to the shared lists. Each run records the
 * stretch of indices that shares those settings. Draw uploads everything at once and issues a draw
 * call per run, in the order the quads were added.
 */
#include "Platform/EffectRenderer.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Platform/GlApi.h"

namespace Platform {

namespace {
// Positions arrive already in world space, so one view-projection matrix serves lines and
// particles alike.
const char* effectVertexSource = R"(
uniform mat4 uViewProjection;
in vec3 aPosition;
in vec4 aColor;
in vec2 aUv;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// A texture takes precedence over the soft disc, so uSoft matters only to untextured runs. The
// -1..1 coordinates become 0..1 for sampling, while the disc uses them directly as distance from
// the centre: at r = 0.675, halfway between 0.35 and 1, alpha is halved. Nearly transparent pixels
// are dropped before blending.
const char* effectFragmentSource = R"(
uniform sampler2D uTexture;
uniform float uTextured;
uniform float uSoft;
in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;
void main() {
    vec4 color = vColor;
    if (uTextured > 0.5) {
        color *= texture(uTexture, vUv * 0.5 + 0.5);
    } else if (uSoft > 0.5) {
        // A disc that is dense in the middle and fades to nothing at its rim.
        float r = length(vUv);
        color.a *= 1.0 - smoothstep(0.35, 1.0, r);
    }
    if (color.a <= 0.004) discard;
    fragColor = color;
}
)";
} // namespace

EffectRenderer::EffectRenderer(PictureCache& pictures) : _pictures(pictures) {
    _shader = std::make_unique<Shader>("effects", effectVertexSource, effectFragmentSource,
                                       std::vector<std::string>{"aPosition", "aColor", "aUv"});
    // The attributes are listed in the same order as the names given to the shader above.
    _buffer = std::make_unique<GpuBuffer>(std::vector<GpuBuffer::Attribute>{{3, offsetof(Vertex, position)},
                                                                            {4, offsetof(Vertex, color)},
                                                                            {2, offsetof(Vertex, uv)}},
                                          sizeof(Vertex));
}

EffectRenderer::~EffectRenderer() = default;

// Merges only with the latest run, because blending depends on order: textures A, B, A make three
// runs, not two.
void EffectRenderer::StartRun(const Texture* texture, bool soft) {
    if (!_runs.empty() && _runs.back().texture == texture && _runs.back().soft == soft) return;
    // The run begins at the current end of the index list, and its count grows as quads are added.
    _runs.push_back({texture, soft, _indices.size(), 0});
}

// Needs a run started beforehand, since it adds to the last one. The corners must go around the
// outline, as the two triangles share the diagonal 0-2. With four vertices already stored, the new
// indices are 4, 5, 6, 4, 6, 7.
void EffectRenderer::Quad(const glm::vec3 corners[4], const glm::vec4 colors[4], const glm::vec2 uvs[4]) {
    auto base = uint32_t(_vertices.size());
    for (int i = 0; i < 4; ++i) _vertices.push_back({corners[i], colors[i], uvs[i]});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) _indices.push_back(base + i);
    _runs.back().count += 6;
}

void EffectRenderer::AddLine(const Engine::LineRenderer& line, const CameraView& camera) {
    int n = line.PositionCount();
    // One point spans no segment, and it would also make the n - 1 divisor below zero.
    if (n < 2) return;
    const auto& materials = line.Materials();
    const Texture* texture = !materials.empty() && materials[0] ? _pictures.Get(materials[0]->texture) : nullptr;
    StartRun(texture, false);
    std::vector<glm::vec3> points(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) points[size_t(i)] = line.WorldPosition(i);
    // Each point's sideways direction: across the strip, in the plane facing the camera.
    std::vector<glm::vec3> side(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // An inner point uses the direction between its two neighbours, so adjoining segments
        // share an edge there without a gap. The ends clamp to themselves and use their single
        // segment.
        glm::vec3 tangent = points[size_t(std::min(i + 1, n - 1))] - points[size_t(std::max(i - 1, 0))];
        glm::vec3 s = glm::cross(tangent, camera.forward);
        float len = glm::length(s);
        // The cross product vanishes when neighbouring points coincide or the line runs straight
        // along the view. A fixed axis then avoids dividing by zero.
        side[size_t(i)] = len > 1e-6f ? s / len : glm::vec3(1, 0, 0);
    }
    for (int i = 0; i + 1 < n; ++i) {
        // Fractions go by point index, not by length: with five points, the second segment runs
        // from 0.25 to 0.5.
        float t0 = float(i) / float(n - 1), t1 = float(i + 1) / float(n - 1);
        glm::vec3 a = points[size_t(i)], b = points[size_t(i + 1)];
        // Half the width goes to either side of the point.
        glm::vec3 sa = side[size_t(i)] * line.WidthAt(t0) * 0.5f, sb = side[size_t(i + 1)] * line.WidthAt(t1) * 0.5f;
        const glm::vec3 corners[4] = {a - sa, b - sb, b + sb, a + sa};
        glm::vec4 ca = line.ColorAt(t0), cb = line.ColorAt(t1); // already tinted by the renderer
        const glm::vec4 colors[4] = {ca, cb, cb, ca};
        // The first coordinate runs -1..1 along the whole line and the second -1..1 across it, so
        // a texture stretches once over the full length.
        const glm::vec2 uvs[4] = {{t0 * 2 - 1, -1}, {t1 * 2 - 1, -1}, {t1 * 2 - 1, 1}, {t0 * 2 - 1, 1}};
        Quad(corners, colors, uvs);
    }
}

void EffectRenderer::AddParticles(const Engine::ParticleSystem& system, const CameraView& camera) {
    if (system.Particles().empty()) return;
    const Engine::Material* material = system.material.get();
    const Texture* texture = material ? _pictures.Get(material->texture) : nullptr;
    StartRun(texture, true);
    glm::vec4 tint = material ? material->color : glm::vec4(1);
    // World-space particles are stored where they are drawn; the others still have to follow the
    // system's transform.
    glm::mat4 toWorld = system.worldSpace ? glm::mat4(1) : system.GetTransform().LocalToWorldMatrix();
    glm::mat4 cameraToWorld = glm::inverse(camera.view);
    // The first two columns of the inverse view matrix are the camera's right and up axes in world
    // space. Quads built on them face the screen.
    glm::vec3 right = glm::vec3(cameraToWorld[0]), up = glm::vec3(cameraToWorld[1]);
    for (const Engine::Particle& p : system.Particles()) {
        // Only the centre goes through the transform, so scaling the system spreads its particles
        // without enlarging them.
        glm::vec3 c = glm::vec3(toWorld * glm::vec4(p.position, 1));
        glm::vec3 r = right * p.size * 0.5f, u = up * p.size * 0.5f;
        const glm::vec3 corners[4] = {c - r - u, c + r - u, c + r + u, c - r + u};
        glm::vec4 color = p.color * tint;
        const glm::vec4 colors[4] = {color, color, color, color};
        const glm::vec2 uvs[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        Quad(corners, colors, uvs);
    }
}

// Lines are gathered before particles, so particles blend over them. With nothing to show it
// returns before touching any drawing state.
void EffectRenderer::Draw(Engine::Runtime& runtime, const CameraView& camera, FrameStats& stats) {
    _vertices.clear();
    _indices.clear();
    _runs.clear();
    Engine::Scene& scene = runtime.GetScene();
    for (Engine::LineRenderer* line : scene.FindObjectsOfType<Engine::LineRenderer>())
        if (line->IsLive()) AddLine(*line, camera);
    for (Engine::ParticleSystem* system : scene.FindObjectsOfType<Engine::ParticleSystem>())
        if (system->IsLive()) AddParticles(*system, camera);
    if (_indices.empty()) return;
    GlApi& gl = Gl();
    _buffer->Upload(_vertices, _indices, true);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.DepthMask(GL_FALSE);
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_BLEND);
    // Colour is weighted by source alpha, but alpha itself accumulates with a factor of one: 0.5
    // over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75 coverage.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _shader->Use();
    _shader->Set("uViewProjection", camera.ViewProjection());
    _shader->Set("uTexture", 0);
    for (const Run& run : _runs) {
        if (run.count == 0) continue;
        if (run.texture) run.texture->Bind(0);
        // With this at zero the shader skips the sampler, so whatever an earlier run left bound
        // does not show.
        _shader->Set("uTextured", run.texture ? 1.0f : 0.0f);
        _shader->Set("uSoft", run.soft ? 1.0f : 0.0f);
        _buffer->Draw(stats, run.first, run.count);
    }
    // Depth clears obey this mask, so it has to be back on before the next one.
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_DEPTH_TEST);
}

} // namespace Platform
