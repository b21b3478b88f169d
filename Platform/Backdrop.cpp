/*
 * Paints sky and sea with a single screen-covering triangle and a shader that does the rest per
 * pixel. The constructor builds the shader and uploads the triangle once; Draw then only sets
 * state and uniforms. The vertex shader unprojects each corner to the near and far planes, and the
 * fragment shader turns the interpolated ends into a view ray and colours what it meets.
 */
#include "Platform/Backdrop.h"
#include "Platform/GlApi.h"

namespace Platform {

namespace {
// At the far plane, so drawn after the opaque scene it colours only the pixels nothing covers.
// The view ray's ends are linear across the screen: worked out per corner, not per pixel.
const char* backdropVertexSource = R"(
uniform mat4 uInverseViewProjection;
in vec2 aPosition;
out vec2 vNdc;
out vec4 vNear;
out vec4 vFar;
void main() {
    vNdc = aPosition;
    vNear = uInverseViewProjection * vec4(aPosition, -1.0, 1.0);
    vFar = uInverseViewProjection * vec4(aPosition, 1.0, 1.0);
    gl_Position = vec4(aPosition, 1.0, 1.0);
}
)";

// A ray from above sea level that does not descend takes the vertical sky gradient and returns
// early. The other rays solve nearPoint.y + t * dir.y = uSeaLevel: from height 10 with dir.y =
// -0.5 and the sea at 0, t is 20. The foam reuses the phases and cosines of the two largest waves,
// so it moves with them. Haze sets in at 0.6 of uHaze and is complete at uHaze, where the water
// has wholly become that pixel's sky colour.
const char* backdropFragmentSource = R"(
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSeaNear;
uniform vec3 uSeaFar;
uniform float uSeaLevel;
uniform float uHaze;
uniform float uTime;
in vec2 vNdc;
in vec4 vNear;
in vec4 vFar;
out vec4 fragColor;

// The sine of an angle whose cosine is known, without a second series: the sign from the half
// turn it lies in.
float SineOf(float angle, float cosine) {
    float root = sqrt(max(1.0 - cosine * cosine, 0.0));
    return fract(angle * 0.15915494) < 0.5 ? root : -root;
}
// x to the 90th by squaring, far cheaper than pow's logarithm and exponential per pixel.
float Pow90(float x) {
    float x2 = x * x, x4 = x2 * x2, x8 = x4 * x4, x16 = x8 * x8, x32 = x16 * x16, x64 = x32 * x32;
    return x64 * x16 * x8 * x2;
}
void main() {
    vec3 nearPoint = vNear.xyz / vNear.w;
    vec3 dir = normalize(vFar.xyz / vFar.w - nearPoint);
    vec3 sky = mix(uSkyHorizon, uSkyTop, clamp(vNdc.y * 0.5 + 0.5, 0.0, 1.0));
    if (dir.y > -0.0001 && nearPoint.y > uSeaLevel) {
        fragColor = vec4(sky, 1.0);
        return;
    }
    float t = (uSeaLevel - nearPoint.y) / dir.y;
    vec3 hit = nearPoint + dir * t;
    vec2 p = hit.xz;
    // A few crossing waves give the surface its slope.
    float a0 = dot(p, vec2(0.8, 0.6)) * 0.55 + uTime * 0.9;
    float a1 = dot(p, vec2(-0.5, 0.86)) * 0.9 + uTime * 1.3;
    float c0 = cos(a0), c1 = cos(a1);
    vec2 slope = vec2(0.0);
    slope += 0.060 * vec2(0.8, 0.6) * c0;
    slope += 0.045 * vec2(-0.5, 0.86) * c1;
    slope += 0.030 * vec2(0.2, -0.98) * cos(dot(p, vec2(0.2, -0.98)) * 1.7 + uTime * 1.9);
    slope += 0.020 * vec2(-0.9, -0.4) * cos(dot(p, vec2(-0.9, -0.4)) * 2.9 + uTime * 2.3);
    vec3 normal = normalize(vec3(-slope.x, 1.0, -slope.y));
    // Distance ahead of the camera across the sea, so the far side of the view is the lighter one.
    vec2 ahead = normalize(dir.xz + vec2(0.0, 1e-4));
    float horizontal = max(dot((hit - uCameraPosition).xz, ahead), 0.0);
    float far = clamp(horizontal / uHaze, 0.0, 1.0);
    vec3 water = mix(uSeaNear, uSeaFar, smoothstep(0.0, 1.0, far));
    vec3 toSun = -uSunDirection;
    float diffuse = clamp(dot(normal, toSun), 0.0, 1.0);
    water *= 0.80 + 0.30 * diffuse;
    vec3 halfway = normalize(toSun - dir);
    float glint = Pow90(clamp(dot(normal, halfway), 0.0, 1.0));
    water += uSunColor * glint * 0.55;
    // Soft foam lines where waves crest.
    float crest = SineOf(a0, c0) + SineOf(a1, c1);
    water += vec3(0.9, 0.97, 1.0) * smoothstep(1.5, 1.95, crest) * 0.16;
    float haze = smoothstep(0.6, 1.0, far);
    fragColor = vec4(mix(water, sky, haze), 1.0);
}
)";
} // namespace

Backdrop::Backdrop() {
    _shader = std::make_unique<Shader>("backdrop", backdropVertexSource, backdropFragmentSource,
                                       std::vector<std::string>{"aPosition"});
    _triangle = std::make_unique<GpuBuffer>(std::vector<GpuBuffer::Attribute>{{2, 0}}, sizeof(glm::vec2));
    // The long edge x + y = 2 passes through the screen's corner (1, 1), so the whole -1..1 square
    // lies inside and clipping drops the rest.
    const glm::vec2 corners[3] = {{-1, -1}, {3, -1}, {-1, 3}}; // one triangle over the screen
    const uint32_t indices[3] = {0, 1, 2};
    _triangle->Upload(corners, 3, indices, 3, false);
}

// Sets the depth, blend and cull state it relies on, and leaves depth writes on but depth testing,
// blending and culling off. The opaque scene must already be in the depth buffer.
void Backdrop::Draw(const CameraView& camera, const RenderLook& look, float time, FrameStats& stats) {
    GlApi& gl = Gl();
    gl.Enable(GL_DEPTH_TEST);
    // The triangle's depth is exactly 1, the usual cleared value, so uncovered pixels pass only
    // because equality is accepted.
    gl.DepthFunc(GL_LEQUAL);
    gl.DepthMask(GL_FALSE);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_CULL_FACE);
    _shader->Use();
    // Takes clip space back to world space, which is what lets the shader rebuild a ray from a
    // screen corner.
    _shader->Set("uInverseViewProjection", glm::inverse(camera.ViewProjection()));
    _shader->Set("uCameraPosition", camera.position);
    _shader->Set("uSunDirection", look.sunDirection);
    _shader->Set("uSunColor", look.sunColor);
    _shader->Set("uSkyTop", look.skyTop);
    _shader->Set("uSkyHorizon", look.skyHorizon);
    _shader->Set("uSeaNear", look.seaNear);
    _shader->Set("uSeaFar", look.seaFar);
    _shader->Set("uSeaLevel", look.seaLevel);
    _shader->Set("uHaze", look.hazeDistance);
    _shader->Set("uTime", time);
    _triangle->Draw(stats);
    // Clearing the depth buffer obeys this mask too, so leaving it off would stop later depth
    // clears from working.
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_DEPTH_TEST);
}

} // namespace Platform
