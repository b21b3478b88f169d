#include "Platform/Texture.h"
#include "Platform/GlApi.h"

namespace Platform {

namespace {
GLenum Internal(Texture::Format f) { return f == Texture::Format::Rgba ? GL_RGBA8 : GL_R8; }
GLenum External(Texture::Format f) { return f == Texture::Format::Rgba ? GL_RGBA : GL_RED; }
} // namespace

Texture::Texture(int width, int height, Format format, const void* pixels, bool mipmaps)
    : _width(width), _height(height), _format(format) {
    GlApi& gl = Gl();
    gl.GenTextures(1, &_id);
    gl.BindTexture(GL_TEXTURE_2D, _id);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GLint(Internal(format)), width, height, 0, External(format), GL_UNSIGNED_BYTE,
                  pixels);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (mipmaps && pixels) gl.GenerateMipmap(GL_TEXTURE_2D);
}

Texture::~Texture() {
    GlApi& gl = Gl();
    if (gl.DeleteTextures) gl.DeleteTextures(1, &_id);
}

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
