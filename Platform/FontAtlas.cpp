#include "Platform/FontAtlas.h"
#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <array>
#include <cstdio>
#include <fmt/format.h>
#include <vector>

namespace Platform {

namespace {
constexpr int maxPixelSize = 256;

std::filesystem::path FromFontconfig(const char* pattern) {
    // A fixed query: nothing from outside goes into the command.
    std::string cmd = fmt::format("fc-match --format=%{{file}} '{}' 2>/dev/null", pattern);
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return {};
    std::array<char, 512> buffer{};
    std::string out;
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    pclose(pipe);
    return out;
}
} // namespace

std::filesystem::path FontAtlas::FindSystemFont(bool bold) {
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu"}) {
        std::filesystem::path p = std::filesystem::path(dir) / file;
        if (std::filesystem::exists(p)) return p;
    }
    std::filesystem::path found = FromFontconfig(bold ? "DejaVu Sans:bold" : "DejaVu Sans");
    return !found.empty() && std::filesystem::exists(found) ? found : std::filesystem::path{};
}

FontAtlas::FontAtlas(const std::filesystem::path& regular, const std::filesystem::path& bold, int atlasSize)
    : _regular(regular), _bold(bold.empty() ? regular : bold), _size(atlasSize) {
    if (!TTF_WasInit() && TTF_Init() != 0) throw FontError(fmt::format("cannot start SDL_ttf: {}", TTF_GetError()));
    std::vector<uint8_t> clear(size_t(_size) * size_t(_size), 0);
    _texture = std::make_unique<Texture>(_size, _size, Texture::Format::Alpha, clear.data());
    Face(16, false); // fails now, with the file's name, rather than at the first label
}

FontAtlas::~FontAtlas() {
    for (auto& [key, face] : _faces) TTF_CloseFont(face);
}

TTF_Font* FontAtlas::Face(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 4, maxPixelSize);
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = _faces.find(key); it != _faces.end()) return it->second;
    const auto& path = bold ? _bold : _regular;
    TTF_Font* face = TTF_OpenFont(path.c_str(), pixelSize);
    if (!face) throw FontError(fmt::format("cannot open the font {}: {}", path.string(), TTF_GetError()));
    TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    _faces[key] = face;
    return face;
}

FontAtlas::Metrics FontAtlas::GetMetrics(int pixelSize, bool bold) {
    TTF_Font* face = Face(pixelSize, bold);
    return {float(TTF_FontAscent(face)), float(TTF_FontDescent(face)), float(TTF_FontLineSkip(face))};
}

float FontAtlas::Kerning(char32_t left, char32_t right, int pixelSize, bool bold) {
    return float(TTF_GetFontKerningSizeGlyphs32(Face(pixelSize, bold), left, right));
}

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

bool FontAtlas::MakeRoom() {
    if (_resetThisFrame) {
        // The frame's own text does not fit: a larger atlas, or nothing more this frame.
        if (_size * 2 > maxAtlasSize) return false;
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
    _wasReset = true;
    _resetThisFrame = true;
}

const FontAtlas::Glyph& FontAtlas::Get(char32_t codepoint, int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 4, maxPixelSize);
    auto key = std::make_tuple(codepoint, pixelSize, bold);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
    TTF_Font* face = Face(pixelSize, bold);
    Glyph glyph;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(face, codepoint, &minx, &maxx, &miny, &maxy, &advance) == 0) glyph.advance = float(advance);
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face, codepoint, SDL_Color{255, 255, 255, 255});
    if (rendered) {
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        // The surface is a cell whose top is the font's ascent; keep only its inked part.
        int w = surface->w, h = surface->h;
        auto alpha = [&](int x, int y) {
            return uint8_t(
                static_cast<const uint32_t*>(surface->pixels)[size_t(y) * size_t(surface->pitch / 4) + size_t(x)] >>
                24);
        };
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (alpha(x, y)) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        if (x1 >= x0) {
            int gw = x1 - x0 + 1, gh = y1 - y0 + 1, ax = 0, ay = 0;
            bool packed = Pack(gw, gh, ax, ay) || (MakeRoom() && Pack(gw, gh, ax, ay));
            if (!packed) {
                // No room even in the largest atlas: the glyph is left out, not drawn wrong.
                SDL_FreeSurface(surface);
                return _glyphs[key] = glyph;
            }
            std::vector<uint8_t> coverage(size_t(gw) * size_t(gh));
            for (int y = 0; y < gh; ++y)
                for (int x = 0; x < gw; ++x) coverage[size_t(y) * size_t(gw) + size_t(x)] = alpha(x0 + x, y0 + y);
            _texture->Update(ax, ay, gw, gh, coverage.data());
            glyph.uvMin = glm::vec2(ax, ay) / float(_size);
            glyph.uvMax = glm::vec2(ax + gw, ay + gh) / float(_size);
            glyph.size = {gw, gh};
            glyph.offset = {float(x0), float(TTF_FontAscent(face) - y0)};
        }
        SDL_FreeSurface(surface);
    }
    return _glyphs[key] = glyph;
}

} // namespace Platform
