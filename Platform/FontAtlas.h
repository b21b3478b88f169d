#pragma once
#include "Platform/FontChain.h"
#include "Platform/Texture.h"
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace Platform {

// Glyphs of the font chain rasterised by FreeType on demand, keyed by face, glyph and pixel size
// (what the shaper returns, not characters), and packed into one coverage texture that the
// user-interface batch samples. A character no font has is drawn as a box.
//
// A full atlas is emptied, and glyphs fetched before then are stale: a frame that saw
// TakeResetFlag() set is batched again. Should a frame's own text not fit, the atlas doubles
// (up to maxAtlasSize), so the frame drawn again always fits.
class FontAtlas {
public:
    struct Glyph {
        glm::vec2 uvMin{0}, uvMax{0}; // uvMin is the top-left texel
        glm::vec2 size{0};            // pixels
        glm::vec2 offset{0};          // top-left corner from the pen, y up from the baseline
    };
    using Metrics = FontChain::Metrics;

    static constexpr int maxAtlasSize = 4096;
    static constexpr int maxPixelSize = 256;

    explicit FontAtlas(std::vector<std::filesystem::path> fontFolders = {}, int atlasSize = 1024);
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    FontChain& Fonts() { return _fonts; }
    // A glyph of a face; with FontChain::noFace, the box of a missing character.
    const Glyph& Get(int face, uint32_t glyph, int pixelSize);
    Metrics GetMetrics(int pixelSize, bool bold) { return _fonts.GetMetrics(ClampSize(pixelSize), bold); }
    static int ClampSize(int pixelSize);
    const Texture& AtlasTexture() const { return *_texture; }
    // Before a frame's text is batched.
    void BeginFrame();
    // Set when the atlas filled up and was emptied or enlarged: glyphs fetched before are stale.
    bool TakeResetFlag() { return std::exchange(_wasReset, false); }

private:
    bool Pack(int w, int h, int& x, int& y);
    bool MakeRoom();
    void Reset();
    const Glyph& Store(std::tuple<int, uint32_t, int> key, int w, int h, const std::vector<uint8_t>& coverage,
                       glm::vec2 offset);

    FontChain _fonts;
    int _size;
    std::unique_ptr<Texture> _texture;
    std::vector<std::unique_ptr<Texture>> _retired; // outgrown this frame, maybe still batched
    std::map<std::tuple<int, uint32_t, int>, Glyph> _glyphs;
    int _shelfX = 1, _shelfY = 1, _shelfHeight = 0;
    bool _wasReset = false;
    bool _resetThisFrame = false;
};

} // namespace Platform
