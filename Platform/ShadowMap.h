#pragma once
#include <GLES3/gl3.h>
#include <glm/glm.hpp>

namespace Platform {

// A depth picture of the scene seen from the sun, so surfaces can tell whether something stands
// between them and the light. Sampled with hardware comparison and a few filtered taps, which
// gives soft-edged shadows under buildings and rockets.
class ShadowMap {
public:
    explicit ShadowMap(int size = 2048);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool Valid() const { return _valid; }
    int Size() const { return _size; }
    // Fits the sun's view around a world box.
    void Fit(glm::vec3 sunDirection, glm::vec3 boundsMin, glm::vec3 boundsMax);
    // Binds the depth target.
    void Begin();
    // Back to the window, and to the viewport that was set before Begin.
    void End();
    void Bind(int unit) const;
    const glm::mat4& LightViewProjection() const { return _lightViewProjection; }
    // The width of one texel on the ground, as last fitted.
    float TexelWorldSize() const { return _texelWorldSize; }

private:
    GLuint _texture = 0, _framebuffer = 0;
    int _size;
    bool _valid = false;
    glm::mat4 _lightViewProjection{1};
    float _texelWorldSize = 0;
    GLint _viewport[4] = {0, 0, 0, 0};
};

} // namespace Platform
