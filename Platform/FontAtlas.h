#pragma once
#include "Platform/Texture.h"
#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace Platform {

class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Glyphs rasterised by SDL2_ttf on demand, per pixel size and weight, and packed into one
// coverage texture that the user-interface batch samples.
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
        float advance = 0;
    };
    struct Metrics {
        float ascent = 0, descent = 0, lineHeight = 0; // descent is negative
    };

    // Regular and bold faces; the bold one may be empty (bold then uses the regular face).
    static constexpr int maxAtlasSize = 4096;

    FontAtlas(const std::filesystem::path& regular, const std::filesystem::path& bold, int atlasSize = 1024);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // DejaVu Sans from fonts-dejavu-core, at its Debian path or where fontconfig says.
    static std::filesystem::path FindSystemFont(bool bold);

    const Glyph& Get(char32_t codepoint, int pixelSize, bool bold);
    Metrics GetMetrics(int pixelSize, bool bold);
    float Kerning(char32_t left, char32_t right, int pixelSize, bool bold);
    const Texture& AtlasTexture() const { return *_texture; }
    // Before a frame's text is batched.
    void BeginFrame();
    // Set when the atlas filled up and was emptied or enlarged: glyphs fetched before are stale.
    bool TakeResetFlag() { return std::exchange(_wasReset, false); }

private:
    TTF_Font* Face(int pixelSize, bool bold);
    bool Pack(int w, int h, int& x, int& y);
    bool MakeRoom();
    void Reset();

    std::filesystem::path _regular, _bold;
    int _size;
    std::unique_ptr<Texture> _texture;
    std::vector<std::unique_ptr<Texture>> _retired; // outgrown this frame, maybe still batched
    std::map<std::pair<int, bool>, TTF_Font*> _faces;
    std::map<std::tuple<char32_t, int, bool>, Glyph> _glyphs;
    int _shelfX = 1, _shelfY = 1, _shelfHeight = 0;
    bool _wasReset = false;
    bool _resetThisFrame = false;
};

} // namespace Platform
