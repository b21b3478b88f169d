#pragma once
#include <GLES3/gl3.h>
#include <cstdint>

namespace Platform {

// A 2D texture: RGBA for pictures, one channel (coverage) for the glyph atlas.
class Texture {
public:
    enum class Format { Rgba, Alpha };
    struct Sampling {
        bool smooth = true;  // bilinear; false: nearest
        bool repeat = false; // wrap around; false: clamp to the edge
        bool mipmaps = false;
    };

    Texture(int width, int height, Format format, const void* pixels = nullptr);
    Texture(int width, int height, Format format, const void* pixels, Sampling sampling);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Rows top to bottom, tightly packed.
    void Update(int x, int y, int width, int height, const void* pixels);
    void Bind(int unit) const;
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    GLuint _id = 0;
    int _width, _height;
    Format _format;
};

} // namespace Platform
