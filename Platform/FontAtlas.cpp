/*
 * Rasterises glyphs on first use and keeps them in one texture. Get looks in the cache, and on a
 * miss renders the coverage and passes it to Store, which finds a place through Pack, uploads the
 * pixels and records the glyph. When Pack fails, MakeRoom empties or enlarges the atlas, which
 * invalidates every glyph handed out so far. BeginFrame must come before a frame's text, because
 * it resets the flag that chooses between emptying and enlarging.
 */
#include "Platform/FontAtlas.h"
#include <algorithm>
#include <cmath>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace Platform {

FontAtlas::FontAtlas(std::vector<std::filesystem::path> fontFolders, int atlasSize)
    : _fonts(std::move(fontFolders)), _size(atlasSize) {
    if (!_fonts.HasPrimary()) throw FontError("the DejaVu Sans font is missing (Debian package fonts-dejavu-core)");
    // Zeroed texels make the gaps between glyphs read as no coverage.
    std::vector<uint8_t> clear(size_t(_size) * size_t(_size), 0);
    _texture = std::make_unique<Texture>(_size, _size, Texture::Format::Alpha, clear.data());
}

int FontAtlas::ClampSize(int pixelSize) { return std::clamp(pixelSize, 4, maxPixelSize); }

// Fills rows from left to right, each as tall as its tallest glyph, with one empty texel between
// neighbours so that filtering does not mix them. In a 1024 atlas with the row at x = 1000, a
// glyph 30 wide would end past the edge, so it opens a new row.
bool FontAtlas::Pack(int w, int h, int& x, int& y) {
    if (w + 2 > _size || h + 2 > _size) return false;
    if (_shelfX + w + 1 > _size) {
        _shelfY += _shelfHeight + 1;
        _shelfX = 1;
        _shelfHeight = 0;
    }
    if (_shelfY + h + 1 > _size) return false;
    x = _shelfX;
    y = _shelfY;
    _shelfX += w + 1;
    _shelfHeight = std::max(_shelfHeight, h);
    return true;
}

void FontAtlas::BeginFrame() {
    _resetThisFrame = false;
    _wasReset = false;
    _retired.clear();
}

// The first overflow in a frame only empties the atlas, as most of it may be left from older text.
// A second one enlarges it: from 1024 to 2048, then 4096, then it refuses.
bool FontAtlas::MakeRoom() {
    if (_resetThisFrame) {
        // The frame's own text does not fit: a larger atlas, or nothing more this frame.
        if (_size * 2 > maxAtlasSize) return false;
        // The old texture is kept until the next BeginFrame, since quads batched earlier may still
        // refer to it.
        _retired.push_back(std::move(_texture));
        _size *= 2;
        std::vector<uint8_t> clear(size_t(_size) * size_t(_size), 0);
        _texture = std::make_unique<Texture>(_size, _size, Texture::Format::Alpha, clear.data());
    }
    Reset();
    return true;
}

void FontAtlas::Reset() {
    _glyphs.clear();
    _shelfX = _shelfY = 1;
    _shelfHeight = 0;
    // The two flags live differently: TakeResetFlag clears this one when read, while the other
    // lasts until BeginFrame.
    _wasReset = true;
    _resetThisFrame = true;
}

// Empty glyphs are cached as well, so a space or a glyph that failed is not rendered again. The
// returned reference points into the cache and dies with the next reset.
const FontAtlas::Glyph& FontAtlas::Store(std::tuple<int, uint32_t, int> key, int w, int h,
                                         const std::vector<uint8_t>& coverage, glm::vec2 offset) {
    Glyph glyph;
    int ax = 0, ay = 0;
    if (w > 0 && h > 0) {
        // No room even in the largest atlas: the glyph is left out, not drawn wrong.
        if (!Pack(w, h, ax, ay) && !(MakeRoom() && Pack(w, h, ax, ay))) return _glyphs[key] = glyph;
        _texture->Update(ax, ay, w, h, coverage.data());
        // Must follow packing, because making room may have changed the atlas size.
        glyph.uvMin = glm::vec2(ax, ay) / float(_size);
        glyph.uvMax = glm::vec2(ax + w, ay + h) / float(_size);
        glyph.size = {w, h};
        glyph.offset = offset;
    }
    return _glyphs[key] = glyph;
}

const FontAtlas::Glyph& FontAtlas::Get(int face, uint32_t glyphIndex, int pixelSize) {
    // Clamped before the key is built, so sizes beyond the limit share one entry.
    pixelSize = ClampSize(pixelSize);
    auto key = std::make_tuple(face, glyphIndex, pixelSize);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
    if (face == FontChain::noFace) {
        // A hollow box the height of a capital, so a character no font has is seen to be there.
        const Metrics m = _fonts.GetMetrics(pixelSize, true);
        // An ascent of 15 gives a box 12 high and 7 wide.
        int h = std::max(4, int(std::lround(m.ascent * 0.8f))), w = std::max(3, int(std::lround(h * 0.62f)));
        int line = std::max(1, pixelSize / 14);
        std::vector<uint8_t> box(size_t(w) * size_t(h), 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (x < line || y < line || x >= w - line || y >= h - line)
                    box[size_t(y) * size_t(w) + size_t(x)] = 255;
        // An upward offset equal to the height stands the box on the baseline.
        return Store(key, w, h, box, {std::round(pixelSize * 0.08f), float(h)});
    }
    FT_Face ft = _fonts.Face(face, pixelSize);
    if (!ft || FT_Load_Glyph(ft, glyphIndex, FT_LOAD_TARGET_LIGHT) != 0 ||
        FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return Store(key, 0, 0, {}, {});
    const FT_Bitmap& bitmap = ft->glyph->bitmap;
    int w = int(bitmap.width), h = int(bitmap.rows);
    std::vector<uint8_t> coverage(size_t(w) * size_t(h));
    // FreeType's rows may be padded, so they are copied one by one using its pitch into a tightly
    // packed buffer.
    for (int y = 0; y < h; ++y)
        std::copy_n(bitmap.buffer + ptrdiff_t(y) * bitmap.pitch, w, coverage.begin() + ptrdiff_t(y) * w);
    return Store(key, w, h, coverage, {float(ft->glyph->bitmap_left), float(ft->glyph->bitmap_top)});
}

} // namespace Platform
