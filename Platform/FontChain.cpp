/*
 * Chooses a font face for each character and opens font files on demand. A face id is an index
 * into one list of slots that holds each entry of the table twice, regular weight first, while a
 * separate order per weight says which id is tried first. FaceFor picks an id; Face then gives the
 * FreeType face for rasterising and ShapingFont the HarfBuzz font for shaping. Both go through
 * Open, which tries a slot's file once and remembers the outcome. SetLanguage moves ids within the
 * orders but never renumbers them, so ids held by callers stay valid.
 */
#include "Platform/FontChain.h"
#include <algorithm>
#include <array>
#include <cstdio>
#include <fmt/format.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>
#include <map>
#include <system_error>

namespace Platform {

// Named, not anonymous: FontChain::Slot holds a FaceFile, and a class of the program may hold no
// type private to one source once sources are compiled together.
namespace FontFaces {
// Both ends are included.
struct Range {
    char32_t first, last;
};
// One face of the chain in both weights. `ranges` are the characters it is meant for: they try it
// before the faces ahead of it (DejaVu has a few Arabic letters, but not Arabic shaping).
struct FaceFile {
    const char* regular;
    const char* bold;
    int index; // in a collection
    std::vector<Range> ranges;
    const char* language = ""; // the Han variant it draws, for the CJK collection
    const char* shipped = "";  // the bold face as the browser build ships it, cut down, when it differs
};
} // namespace FontFaces

namespace {

// Slots keep pointers into this table, so it is built once and must not change afterwards. Its
// order is the fallback order, and entries with a language must stay next to each other because
// SetLanguage sorts them as one block.
const std::vector<FontFaces::FaceFile>& Files() {
    static const std::vector<FontFaces::FaceFile> files = {
        {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", 0, {}},
        {"NotoSansArabic-Regular.ttf",
         "NotoSansArabic-Bold.ttf",
         0,
         {{0x0600, 0x06FF}, {0x0750, 0x077F}, {0x08A0, 0x08FF}, {0xFB50, 0xFDFF}, {0xFE70, 0xFEFF}}},
        {"NotoSansHebrew-Regular.ttf", "NotoSansHebrew-Bold.ttf", 0, {{0x0590, 0x05FF}, {0xFB1D, 0xFB4F}}},
        {"NotoSansDevanagari-Regular.ttf",
         "NotoSansDevanagari-Bold.ttf",
         0,
         {{0x0900, 0x097F}, {0xA8E0, 0xA8FF}, {0x1CD0, 0x1CFF}}},
        {"NotoSansBengali-Regular.ttf", "NotoSansBengali-Bold.ttf", 0, {{0x0980, 0x09FF}}},
        {"NotoSansTamil-Regular.ttf", "NotoSansTamil-Bold.ttf", 0, {{0x0B80, 0x0BFF}}},
        {"NotoSansThai-Regular.ttf", "NotoSansThai-Bold.ttf", 0, {{0x0E00, 0x0E7F}}},
        {"NotoSansGeorgian-Regular.ttf", "NotoSansGeorgian-Bold.ttf", 0, {{0x10A0, 0x10FF}, {0x2D00, 0x2D2F}}},
        {"NotoSansArmenian-Regular.ttf", "NotoSansArmenian-Bold.ttf", 0, {{0x0530, 0x058F}}},
        // The CJK collection holds one face per Han variant: Japanese, Korean, simplified and
        // traditional Chinese, in this order.
        {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 2, {}, "zh-Hans", "NotoSansCJKsc-Bold.otf"},
        {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 0, {}, "ja"},
        {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 1, {}, "ko"},
        {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 3, {}, "zh-Hant"},
        {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", 0, {}},
    };
    return files;
}

// Shared by the entries that name a language, whose own range lists are empty.
const std::vector<FontFaces::Range> cjkRanges = {{0x1100, 0x11FF}, {0x2E80, 0x2FDF}, {0x3000, 0x9FFF},
                                                 {0xA960, 0xA97F}, {0xAC00, 0xD7FF}, {0xF900, 0xFAFF},
                                                 {0xFE30, 0xFE4F}, {0xFF00, 0xFFEF}, {0x20000, 0x3134F}};

bool InRanges(const std::vector<FontFaces::Range>& ranges, char32_t c) {
    return std::any_of(ranges.begin(), ranges.end(),
                       [c](const FontFaces::Range& r) { return c >= r.first && c <= r.last; });
}

// Returns the path fc-match prints, or an empty one when the command cannot start or prints
// nothing. The format asks for the file name alone, so there is no newline to trim.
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

// Text that only follows the letters around it: it keeps their face rather than start a new run.
bool FollowsItsNeighbours(char32_t c) {
    // Digits, spaces, punctuation and combining marks fall to the default, so a number between
    // Arabic words can stay in the Arabic face.
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
    case HB_UNICODE_GENERAL_CATEGORY_UPPERCASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_LOWERCASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_TITLECASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_MODIFIER_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_OTHER_LETTER: return false;
    default: return true;
    }
}
} // namespace

// One face in one weight, filled in by Open on first use. It owns the FreeType face and the
// HarfBuzz objects built on it.
struct FontChain::Slot {
    const FontFaces::FaceFile* file = nullptr;
    bool bold = false;
    std::filesystem::path path; // empty: not found
    bool tried = false;
    FT_Face face = nullptr;
    hb_face_t* shapingFace = nullptr;
    std::map<int, hb_font_t*> fonts; // by pixel size
    int activeSize = 0;

    ~Slot() {
        // Released from the dependants down: sized fonts, then the shaping face, then the FreeType
        // face beneath them.
        for (auto& [size, font] : fonts) hb_font_destroy(font);
        if (shapingFace) hb_face_destroy(shapingFace);
        if (face) FT_Done_Face(face);
    }
};

FontChain::FontChain(std::vector<std::filesystem::path> folders) : _folders(std::move(folders)) {
    if (FT_Init_FreeType(&_library) != 0) throw FontError("cannot start FreeType");
    // Appended after the caller's folders, so a font supplied there wins over an installed one.
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/noto",
                            "/usr/share/fonts/opentype/noto", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
                            "/usr/share/fonts/noto", "/usr/share/fonts/noto-cjk", "/usr/share/fonts/google-noto"})
        _folders.emplace_back(dir);
    // With 14 table entries, regular faces get ids 0 to 13 and bold ones 14 to 27. Nothing is
    // opened yet.
    for (int bold = 0; bold < 2; ++bold)
        for (const FontFaces::FaceFile& file : Files()) {
            auto slot = std::make_unique<Slot>();
            slot->file = &file;
            slot->bold = bold;
            _order[bold].push_back(int(_slots.size()));
            _slots.push_back(std::move(slot));
        }
}

FontChain::~FontChain() {
    // Slots must go first: closing the library destroys its remaining faces, and a slot would then
    // release its face a second time.
    _slots.clear();
    if (_library) FT_Done_FreeType(_library);
}

std::filesystem::path FontChain::Find(const std::string& file) const {
    // The error code keeps an unreadable folder from throwing; it simply counts as not having the
    // file.
    std::error_code ec;
    for (const auto& folder : _folders)
        if (std::filesystem::is_regular_file(folder / file, ec)) return folder / file;
    return {};
}

// Returns null for an id out of range or a face that cannot be loaded, so callers need no separate
// check of the id.
FontChain::Slot* FontChain::Open(int face) {
    if (face < 0 || face >= int(_slots.size())) return nullptr;
    Slot& slot = *_slots[size_t(face)];
    // A failed attempt is remembered as well, which keeps the folders from being searched again
    // for every character.
    if (slot.tried) return slot.face ? &slot : nullptr;
    slot.tried = true;
    const std::string name = slot.bold ? slot.file->bold : slot.file->regular;
    slot.path = Find(name);
    int index = slot.file->index;
    if (slot.path.empty() && slot.bold && *slot.file->shipped) {
        slot.path = Find(slot.file->shipped);
        // The replacement file holds a single face, so the position in the collection no longer
        // applies.
        index = 0;
    }
    // Only the first face of each weight asks Fontconfig, as the rest of the chain can do without
    // any one font.
    if (slot.path.empty() && face == _order[slot.bold].front())
        slot.path = FromFontconfig(slot.bold ? "DejaVu Sans:bold" : "DejaVu Sans");
    std::error_code ec;
    if (slot.path.empty() || !std::filesystem::is_regular_file(slot.path, ec)) return nullptr;
    if (FT_New_Face(_library, slot.path.c_str(), index, &slot.face) != 0) {
        slot.face = nullptr;
        return nullptr;
    }
    // HarfBuzz takes its own reference to the FreeType face here.
    slot.shapingFace = hb_ft_face_create_referenced(slot.face);
    return &slot;
}

// With "ja", the regular CJK ids go from 9, 10, 11, 12 to 10, 9, 11, 12. A code that matches no
// entry leaves the current order alone.
void FontChain::SetLanguage(std::string_view code) {
    if (_language == code) return;
    _language = code;
    // The CJK faces move so that the language's own variant is tried first.
    for (auto& order : _order) {
        auto isCjk = [&](int id) { return *_slots[size_t(id)]->file->language != 0; };
        auto first = std::find_if(order.begin(), order.end(), isCjk);
        auto last = std::find_if_not(first, order.end(), isCjk);
        // Comparing with > puts a match, which is true, ahead of the others, and the stable sort
        // keeps the rest in their present order.
        std::stable_sort(first, last, [&](int a, int b) {
            return (_slots[size_t(a)]->file->language == _language) > (_slots[size_t(b)]->file->language == _language);
        });
    }
}

bool FontChain::HasGlyph(int face, char32_t c) {
    Slot* slot = Open(face);
    return slot && FT_Get_Char_Index(slot->face, c) != 0;
}

// Tries three things in turn: the previous face for characters that follow their neighbours, then
// faces meant for the character's range, then any face that has it. A Latin letter lies in no
// range and so reaches the last step, where DejaVu comes first.
int FontChain::FaceFor(char32_t c, bool bold, int previous) {
    if (previous != noFace && FollowsItsNeighbours(c) && HasGlyph(previous, c)) return previous;
    const auto& order = _order[bold ? 1 : 0];
    const bool cjk = InRanges(cjkRanges, c);
    for (int id : order) {
        const FontFaces::FaceFile& file = *_slots[size_t(id)]->file;
        // The glyph test comes last because it may have to open the font file; faces for other
        // scripts stay unloaded.
        if ((InRanges(file.ranges, c) || (cjk && *file.language)) && HasGlyph(id, c)) return id;
    }
    for (int id : order)
        if (HasGlyph(id, c)) return id;
    return noFace;
}

// A FreeType face has one current size, shared by all its users. Finish with the result before
// asking for the same face at another size.
FT_Face FontChain::Face(int face, int pixelSize) {
    Slot* slot = Open(face);
    if (!slot) return nullptr;
    if (slot->activeSize != pixelSize) {
        FT_Set_Pixel_Sizes(slot->face, 0, FT_UInt(pixelSize));
        slot->activeSize = pixelSize;
    }
    return slot->face;
}

// The font belongs to the slot and is reused for each request of that size, so the caller must not
// destroy it.
hb_font_t* FontChain::ShapingFont(int face, int pixelSize) {
    Slot* slot = Open(face);
    if (!slot) return nullptr;
    auto it = slot->fonts.find(pixelSize);
    if (it != slot->fonts.end()) return it->second;
    hb_font_t* font = hb_font_create(slot->shapingFace);
    // Shaping results come out in 64ths of a pixel: at 16 pixels the scale is 1024.
    hb_font_set_scale(font, pixelSize * 64, pixelSize * 64);
    hb_font_set_ppem(font, unsigned(pixelSize), unsigned(pixelSize));
    return slot->fonts[pixelSize] = font;
}

bool FontChain::HasPrimary() { return Open(_order[0].front()) != nullptr; }

FontChain::Metrics FontChain::GetMetrics(int pixelSize, bool bold) {
    int primary = _order[bold ? 1 : 0].front();
    FT_Face face = Face(primary, pixelSize);
    // Without a bold face the regular one's metrics serve; this recurses at most once, since the
    // second call passes false.
    if (!face && bold) return GetMetrics(pixelSize, false);
    // With no face at all, fixed proportions stand in: 20 pixels give 16, -4 and 24.
    if (!face) return {float(pixelSize) * 0.8f, -float(pixelSize) * 0.2f, float(pixelSize) * 1.2f};
    // Rounds 64ths up to whole pixels: 913 is about 14.3 and becomes 15, while -230, about -3.6,
    // becomes -3.
    auto ceil26 = [](FT_Long v) { return float((v + 63) >> 6); };
    // Converts font units to 64ths of a pixel at the size Face has just set.
    const FT_Fixed scale = face->size->metrics.y_scale;
    return {ceil26(FT_MulFix(face->ascender, scale)), ceil26(FT_MulFix(face->descender, scale)),
            ceil26(FT_MulFix(face->height, scale))};
}

// Names the file from the table without opening it, so it works for faces that were never loaded.
std::string FontChain::Describe(int face) const {
    if (face < 0 || face >= int(_slots.size())) return "no font";
    const Slot& slot = *_slots[size_t(face)];
    return slot.bold ? slot.file->bold : slot.file->regular;
}

} // namespace Platform
