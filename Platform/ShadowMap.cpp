/*
 * Holds a depth texture drawn from the sun's side and later sampled with comparison. Fit computes
 * the light's matrix for a world box, the caller draws between Begin and End, and Bind puts the
 * texture on a unit for shading. Begin saves the viewport in a single member that End restores, so
 * the two must pair up without nesting.
 */
#include "Platform/ShadowMap.h"
#include "Platform/GlApi.h"
#include <glm/gtc/matrix_transform.hpp>

namespace Platform {

ShadowMap::ShadowMap(int size) : _size(size) {
    GlApi& gl = Gl();
    gl.GenTextures(1, &_texture);
    gl.BindTexture(GL_TEXTURE_2D, _texture);
    // Sixteen bits resolve well under a millimetre across the light's depth range, at half the memory.
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                  nullptr);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup now yields whether the reference depth is at most the stored one, not the depth
    // itself, so shaders need a shadow sampler.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl.GenFramebuffers(1, &_framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _texture, 0);
    // There is no colour attachment, and desktop GL can call the framebuffer incomplete while a
    // colour buffer is still selected.
    GLenum none = GL_NONE;
    gl.DrawBuffers(1, &none);
    gl.ReadBuffer(GL_NONE);
    _valid = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
    GlApi& gl = Gl();
    if (!gl.DeleteFramebuffers) return;
    gl.DeleteFramebuffers(1, &_framebuffer);
    gl.DeleteTextures(1, &_texture);
}

void ShadowMap::Fit(glm::vec3 sunDirection, glm::vec3 lo, glm::vec3 hi) {
    glm::vec3 centre = (lo + hi) * 0.5f;
    // Half the diagonal is the radius of a sphere round the box, so it fits from any sun angle: a
    // 20 x 10 x 20 box gives 15. The minimum keeps the projection from collapsing on an empty box.
    float radius = std::max(0.5f, glm::length(hi - lo) * 0.5f);
    glm::vec3 dir = glm::normalize(sunDirection);
    // Looking almost straight along y, a y up vector would be nearly parallel to the view and
    // lookAt would degenerate.
    glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // A right-handed look-at works here: only depth order and the shadow lookup use this view.
    glm::mat4 view = glm::lookAt(centre - dir * radius * 2.0f, centre, up);
    // The eye stands two radii from the centre, so the sphere spans one to three radii. At radius
    // 15 that is 15 to 45, within planes at 7.5 and 52.5.
    glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f);
    _lightViewProjection = projection * view;
    _texelWorldSize = 2 * radius / float(_size);
}

void ShadowMap::Begin() {
    GlApi& gl = Gl();
    gl.GetIntegerv(GL_VIEWPORT, _viewport);
    gl.BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    gl.Viewport(0, 0, _size, _size);
    // The depth mask also governs Clear, which would leave old depths if a previous pass had
    // turned writing off.
    gl.DepthMask(GL_TRUE);
    gl.Clear(GL_DEPTH_BUFFER_BIT);
    gl.Enable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the light, more on steep slopes, so lit surfaces do not
    // shadow themselves.
    gl.PolygonOffset(2.0f, 4.0f);
}

void ShadowMap::End() {
    GlApi& gl = Gl();
    gl.Disable(GL_POLYGON_OFFSET_FILL);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.Viewport(_viewport[0], _viewport[1], _viewport[2], _viewport[3]);
}

void ShadowMap::Bind(int unit) const {
    GlApi& gl = Gl();
    gl.ActiveTexture(GLenum(GL_TEXTURE0 + unit));
    gl.BindTexture(GL_TEXTURE_2D, _texture);
}

} // namespace Platform
