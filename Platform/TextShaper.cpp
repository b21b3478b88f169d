/*
 * Turns a paragraph of text into positioned glyphs in two stages. Analyse gives each code point a
 * bidirectional level and a face; ShapeLine cuts a range of that paragraph into runs of one level
 * and face, puts the runs in visual order and has HarfBuzz shape them one by one. The levels and
 * faces are indexed in step with the text, so a Paragraph whose text changes has to be analysed
 * again. Clusters stay indices into the whole paragraph, which lets Advances add widths back onto
 * code points.
 */
#include "Platform/TextShaper.h"
#include "Platform/FontChain.h"
#include <algorithm>
#include <cmath>
#include <fribidi.h>
#include <hb.h>

namespace Platform {

namespace {
// A half-open stretch [begin, end) of paragraph indices sharing one level and one face, the
// largest piece HarfBuzz can take in a single call.
struct Run {
    size_t begin, end;
    uint8_t level;
    int face;
};

// Format characters (joiners, direction marks) and marks belong to the letter before them, in
// its face, whether or not that face draws them: HarfBuzz hides what it cannot show of them.
bool Attaches(char32_t c) {
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
    case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK: return true;
    default: return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF); // variation selectors
    }
}

// Reads levels and faces without a bounds check, so the caller keeps end within the text, as
// ShapeLine does. An empty range gives no runs.
std::vector<Run> Runs(const TextShaper::Paragraph& p, size_t begin, size_t end) {
    std::vector<Run> runs;
    for (size_t i = begin; i < end; ++i) {
        if (!runs.empty() && runs.back().level == p.levels[i] && runs.back().face == p.faces[i]) {
            runs.back().end = i + 1;
            continue;
        }
        runs.push_back({i, i + 1, p.levels[i], p.faces[i]});
    }
    // Reverse every sequence at each level from the highest down to the lowest odd one.
    uint8_t highest = 0, lowestOdd = 255;
    for (const Run& r : runs) {
        highest = std::max(highest, r.level);
        if (r.level % 2) lowestOdd = std::min(lowestOdd, r.level);
    }
    // Only whole runs change places; the code points inside stay in logical order for HarfBuzz.
    // Runs A B C D E at levels 0 1 2 1 0: level 2 reverses C alone, level 1 turns B C D into D C
    // B, giving A D C B E. Without an odd level lowestOdd stays 255 and nothing moves.
    for (int level = highest; level >= int(lowestOdd) && level > 0; --level)
        for (size_t i = 0; i < runs.size();) {
            if (runs[i].level < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < runs.size() && runs[j].level >= level) ++j;
            std::reverse(runs.begin() + long(i), runs.begin() + long(j));
            i = j;
        }
    return runs;
}

void ShapeRun(FontChain& fonts, const TextShaper::Paragraph& p, const Run& run, int pixelSize,
              std::vector<TextShaper::Glyph>& out) {
    const bool rtl = run.level % 2;
    hb_font_t* font = run.face == FontChain::noFace ? nullptr : fonts.ShapingFont(run.face, pixelSize);
    // Without a font each code point gets a box of fixed advance, and attached marks get zero
    // width.
    if (!font) {
        const float advance = TextShaper::BoxAdvance(fonts, pixelSize);
        for (size_t k = 0; k < run.end - run.begin; ++k) {
            // Glyphs are appended from left to right, so a right-to-left run is walked backwards:
            // [3, 6) gives 5, 4, 3.
            size_t i = rtl ? run.end - 1 - k : run.begin + k;
            bool hidden = Attaches(p.text[i]);
            out.push_back({FontChain::noFace, 0, hidden ? 0 : advance, {0, 0}, uint32_t(i)});
            if (hidden) out.back().glyph = UINT32_MAX; // nothing to draw
        }
        return;
    }
    hb_buffer_t* buffer = hb_buffer_create();
    // The whole paragraph goes in as context, so letters join across the run's ends.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(p.text.data()), int(p.text.size()),
                        unsigned(run.begin), int(run.end - run.begin));
    hb_buffer_set_direction(buffer, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // Marks keep cluster values of their own instead of being merged into their letter's, and the
    // values still run in one direction.
    hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
    // Fills in only what is still unset, so the direction given above stands and the script and
    // language are guessed.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, nullptr);
    // HarfBuzz returns right-to-left runs already in visual order, so the glyphs are appended as
    // they come. Positions are in 1/64 pixel: 640 becomes 10.
    for (unsigned g = 0; g < count; ++g)
        out.push_back({run.face,
                       info[g].codepoint,
                       float(pos[g].x_advance) / 64.0f,
                       {float(pos[g].x_offset) / 64.0f, float(pos[g].y_offset) / 64.0f},
                       info[g].cluster});
    hb_buffer_destroy(buffer);
}
} // namespace

// With an ascent of 15 at pixel size 20: h is 12, the width rounds 7.44 to 7, and two margins of 2
// make 11. The lower limits keep a box visible at tiny sizes.
float TextShaper::BoxAdvance(FontChain& fonts, int pixelSize) {
    const float h = std::max(4.0f, std::round(fonts.GetMetrics(pixelSize, true).ascent * 0.8f));
    return std::max(3.0f, std::round(h * 0.62f)) + 2 * std::round(float(pixelSize) * 0.08f);
}

TextShaper::Paragraph TextShaper::Analyse(FontChain& fonts, std::u32string text, bool bold, bool rightToLeftDefault) {
    Paragraph p;
    p.text = std::move(text);
    p.bold = bold;
    const auto n = FriBidiStrIndex(p.text.size());
    const auto* chars = reinterpret_cast<const FriBidiChar*>(p.text.data());
    std::vector<FriBidiCharType> types(p.text.size());
    std::vector<FriBidiBracketType> brackets(p.text.size());
    std::vector<FriBidiLevel> levels(p.text.size());
    FriBidiParType base = rightToLeftDefault ? FRIBIDI_PAR_WRTL : FRIBIDI_PAR_WLTR;
    if (n > 0) {
        fribidi_get_bidi_types(chars, n, types.data());
        // Needs the types filled in by the call before it.
        fribidi_get_bracket_types(chars, n, types.data(), brackets.data());
        // A zero result means failure; every code point then takes the default direction's level.
        if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()))
            std::fill(levels.begin(), levels.end(), FriBidiLevel(rightToLeftDefault));
    }
    // For an empty text base still holds the default, so the direction is set in that case too.
    p.rightToLeft = FRIBIDI_IS_RTL(base);
    p.levels.assign(levels.begin(), levels.end());
    p.faces.resize(p.text.size());
    int previous = FontChain::noFace;
    for (size_t i = 0; i < p.text.size(); ++i) {
        const char32_t c = p.text[i];
        // A mark with no usable face before it, such as one opening the text, is looked up like a
        // letter.
        int face = previous != FontChain::noFace && Attaches(c) ? previous : fonts.FaceFor(c, bold, previous);
        p.faces[i] = face;
        previous = face;
    }
    return p;
}

std::vector<TextShaper::Glyph> TextShaper::ShapeLine(FontChain& fonts, const Paragraph& paragraph, size_t begin,
                                                     size_t end, int pixelSize) {
    std::vector<Glyph> glyphs;
    // Only end is clamped; a begin at or past it yields no glyphs.
    end = std::min(end, paragraph.text.size());
    for (const Run& run : Runs(paragraph, begin, end)) ShapeRun(fonts, paragraph, run, pixelSize, glyphs);
    return glyphs;
}

std::vector<float> TextShaper::Advances(FontChain& fonts, const Paragraph& paragraph, int pixelSize) {
    std::vector<float> advances(paragraph.text.size(), 0.0f);
    for (const Glyph& g : ShapeLine(fonts, paragraph, 0, paragraph.text.size(), pixelSize))
        if (g.cluster < advances.size()) advances[g.cluster] += g.advance;
    return advances;
}

} // namespace Platform
