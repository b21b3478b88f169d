#pragma once
#include "Platform/FrameStats.h"
#include "Platform/GpuBuffer.h"
#include "Platform/Shader.h"
#include "Platform/Texture.h"
#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace Platform {

struct UiShape {
    float radius = 0;   // corner radius, pixels
    float softness = 1; // width of the edge fade, pixels (large for shadows)
    float border = 0;   // > 0: only a ring of this width is filled
};

// Collects the user interface as quads in screen pixels (origin bottom-left) and draws them in
// the order given, one draw call per run of quads sharing a texture and a program. Panels are rounded
// rectangles evaluated per pixel, so their edges and corners stay smooth at any size.
class UiBatch {
public:
    UiBatch();
    ~UiBatch();

    // The surface drawn into, and where the origin of the quads' pixels lies on it.
    void Begin(int screenWidth, int screenHeight, glm::vec2 origin = {0, 0});
    // A filled rounded rectangle.
    void Rect(glm::vec2 min, glm::vec2 size, glm::vec4 color, UiShape shape = {});
    // A textured rectangle (picture), optionally clipped to rounded corners.
    void Picture(const Texture& texture, glm::vec2 min, glm::vec2 size, glm::vec2 uvMin, glm::vec2 uvMax,
                 glm::vec4 color, float radius = 0);
    // A piece of a picture with hard edges, for pieces that meet without a seam (nine-slice).
    void Tile(const Texture& texture, glm::vec2 min, glm::vec2 size, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color);
    // A glyph: coverage from a one-channel texture times the colour.
    void Glyph(const Texture& atlas, glm::vec2 min, glm::vec2 size, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color);
    void End(FrameStats& stats);

private:
    struct Vertex {
        glm::vec2 position, uv;
        glm::vec4 color;
        glm::vec2 local;  // pixels from the rectangle's centre
        glm::vec4 shape;  // half size, radius, softness
        glm::vec2 params; // mode, border
    };
    enum Mode { ModeShape = 0, ModePicture = 1, ModeGlyph = 2 };

    void Quad(const Texture* texture, glm::vec2 min, glm::vec2 size, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color,
              glm::vec4 shape, glm::vec2 params);

    const Shader& Program(Mode mode); // built on first use

    std::array<std::unique_ptr<Shader>, 3> _programs; // by mode: shapes, pictures (and shapes), glyphs
    std::unique_ptr<GpuBuffer> _buffer;
    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _indices;
    struct Run {
        const Texture* texture; // none for plain shapes
        Mode program;
        size_t firstIndex, indexCount;
    };
    std::vector<Run> _runs;
    glm::vec2 _screen{1};
    glm::vec2 _origin{0};
};

} // namespace Platform
