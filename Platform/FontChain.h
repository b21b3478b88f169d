#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct hb_font_t hb_font_t;

namespace Platform {

class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The fonts text is drawn with, in the order a character looks for its glyph: DejaVu Sans first
// (the game's own look, Latin, Greek and Cyrillic), then Debian's Noto faces for Arabic, Hebrew,
// Devanagari, Thai, Chinese, Japanese and Korean, then Noto Sans for what is left. A face is
// opened only when a text first needs it, so a CJK font costs nothing until a CJK text shows.
class FontChain {
public:
    static constexpr int noFace = -1; // no font has the character: it is drawn as a box

    struct Metrics {
        float ascent = 0, descent = 0, lineHeight = 0; // descent is negative
    };

    // Looks for the files in `folders` first (shipped subsets), then in Debian's font folders.
    explicit FontChain(std::vector<std::filesystem::path> folders = {});
    ~FontChain();
    FontChain(const FontChain&) = delete;
    FontChain& operator=(const FontChain&) = delete;

    // Han characters take the shapes of this language ("ja", "ko", "zh-Hant"; else simplified).
    void SetLanguage(std::string_view code);
    // The face to draw the character with: `previous` when it has it (so a run stays in one face),
    // else the first face of the chain that has it; noFace when none does.
    int FaceFor(char32_t c, bool bold, int previous = noFace);
    bool HasGlyph(int face, char32_t c);
    // The face at a pixel size, for FreeType and HarfBuzz; null when it cannot be opened.
    FT_Face Face(int face, int pixelSize);
    hb_font_t* ShapingFont(int face, int pixelSize);
    // Of the first face of the weight, which sets every line's height.
    Metrics GetMetrics(int pixelSize, bool bold);
    std::string Describe(int face) const; // "NotoSansArabic-Bold.ttf", for messages and tests
    // Whether the primary face was found; without it nothing can be drawn.
    bool HasPrimary();

private:
    struct Slot;
    Slot* Open(int face);
    std::filesystem::path Find(const std::string& file) const;

    FT_Library _library = nullptr;
    std::vector<std::filesystem::path> _folders;
    std::vector<std::unique_ptr<Slot>> _slots;
    std::vector<int> _order[2]; // face ids by weight (0 regular, 1 bold), in the order they are tried
    std::string _language;
};

} // namespace Platform
