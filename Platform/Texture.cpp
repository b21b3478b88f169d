/*
 * Wraps one OpenGL 2D texture from creation to deletion. The constructor uploads the pixels and
 * fixes filtering and wrapping, Update replaces a rectangle, and Bind selects the texture for
 * drawing. All of them need a current GL context and change its texture bindings.
 */
#include "Platform/Texture.h"
#include "Platform/GlApi.h"

namespace Platform {

namespace {
GLenum Internal(Texture::Format f) { return f == Texture::Format::Rgba ? GL_RGBA8 : GL_R8; }
GLenum External(Texture::Format f) { return f == Texture::Format::Rgba ? GL_RGBA : GL_RED; }
} // namespace

Texture::Texture(int width, int height, Format format, const void* pixels)
    : Texture(width, height, format, pixels, Sampling{}) {}

Texture::Texture(int width, int height, Format format, const void* pixels, Sampling sampling)
    : _width(width), _height(height), _format(format) {
    // Mipmaps are built from the pixels given here, so a texture created empty goes without and
    // gets a plain minifying filter.
    const bool mipmaps = sampling.mipmaps && pixels;
    const GLint wrap = sampling.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    GlApi& gl = Gl();
    gl.GenTextures(1, &_id);
    gl.BindTexture(GL_TEXTURE_2D, _id);
    // Rows are tightly packed. With GL's default alignment of 4, a one-channel row 5 pixels wide
    // would be read as 8 bytes.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GLint(Internal(format)), width, height, 0, External(format), GL_UNSIGNED_BYTE,
                  pixels);
    GLint mag = sampling.smooth ? GL_LINEAR : GL_NEAREST;
    GLint min = mipmaps ? (sampling.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (mipmaps) gl.GenerateMipmap(GL_TEXTURE_2D);
}

Texture::~Texture() {
    GlApi& gl = Gl();
    if (gl.DeleteTextures) gl.DeleteTextures(1, &_id);
}

// Binds on whichever unit is active and leaves the texture bound there. The rectangle must lie
// within the texture.
void Texture::Update(int x, int y, int width, int height, const void* pixels) {
    GlApi& gl = Gl();
    gl.BindTexture(GL_TEXTURE_2D, _id);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, External(_format), GL_UNSIGNED_BYTE, pixels);
}

void Texture::Bind(int unit) const {
    GlApi& gl = Gl();
    gl.ActiveTexture(GLenum(GL_TEXTURE0 + unit));
    gl.BindTexture(GL_TEXTURE_2D, _id);
}

} // namespace Platform
