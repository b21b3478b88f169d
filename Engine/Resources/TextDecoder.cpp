/*
 * Decodes text in one pass and repairs it on the way. ToUtf8 asks Detect which encoding the
 * leading mark names, cuts the mark off and passes the rest to CleanUtf8 or FromUtf16.
 * SequenceLength alone judges what counts as good UTF-8, so CleanUtf8 and CodePoints step over bad
 * input in the same way. Bad input is replaced rather than reported, and no state is kept between
 * calls.
 */
#include "Engine/Resources/TextDecoder.h"

namespace Engine {

namespace {
constexpr char32_t replacement = 0xFFFD;

void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+20AC takes this branch: 0x20AC >> 12 is 2, giving E2, and the two lower groups of six
        // bits give 82 and AC.
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Length of the well-formed UTF-8 sequence at the start of s, or 0.
size_t SequenceLength(std::span<const uint8_t> s, char32_t& c) {
    // Reads the first byte unchecked, so s must not be empty; both callers loop only while bytes
    // remain.
    const uint8_t b = s[0];
    size_t n;
    char32_t min;
    if (b < 0x80) {
        c = b;
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        // min is the smallest value that needs this many bytes. C0 80 would decode to 0, below
        // 0x80, and is refused as overlong.
        n = 2, c = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        n = 3, c = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        n = 4, c = b & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (s.size() < n) return 0;
    for (size_t i = 1; i < n; ++i) {
        if ((s[i] & 0xC0) != 0x80) return 0;
        c = (c << 6) | (s[i] & 0x3F);
    }
    // Overlong forms, surrogates and values beyond U+10FFFF are not UTF-8.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return n;
}
} // namespace

TextDecoder::Encoding TextDecoder::Detect(std::span<const uint8_t> b, size_t& markLength) {
    if (b.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        markLength = 3;
        return Encoding::Utf8;
    }
    if (b.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        markLength = 2;
        return Encoding::Utf16LittleEndian;
    }
    if (b.size() >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
        markLength = 2;
        return Encoding::Utf16BigEndian;
    }
    markLength = 0;
    return Encoding::Utf8;
}

std::string TextDecoder::ToUtf8(std::span<const uint8_t> bytes) {
    size_t mark = 0;
    const Encoding e = Detect(bytes, mark);
    const auto body = bytes.subspan(mark);
    if (e == Encoding::Utf8) return CleanUtf8(body);
    return FromUtf16(body, e == Encoding::Utf16BigEndian);
}

std::string TextDecoder::CleanUtf8(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        char32_t c = 0;
        const size_t n = SequenceLength(bytes.subspan(i), c);
        if (n == 0) {
            Append(out, replacement);
            // Skips just one byte, so good text right behind a broken lead byte survives: E2 41
            // becomes U+FFFD and then "A".
            ++i;
        } else {
            out.append(reinterpret_cast<const char*>(bytes.data() + i), n);
            i += n;
        }
    }
    return out;
}

std::vector<char32_t> TextDecoder::CodePoints(std::string_view utf8) {
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size());
    std::vector<char32_t> out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        char32_t c = 0;
        const size_t n = SequenceLength(bytes.subspan(i), c);
        out.push_back(n == 0 ? replacement : c);
        i += n == 0 ? 1 : n;
    }
    return out;
}

std::string TextDecoder::FromUtf16(std::span<const uint8_t> bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    auto unit = [&](size_t i) -> char32_t {
        return bigEndian ? char32_t(bytes[i] << 8 | bytes[i + 1]) : char32_t(bytes[i + 1] << 8 | bytes[i]);
    };
    size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char32_t u = unit(i);
        // The i + 3 test makes sure both bytes of a second unit exist before it is read.
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Each half of the pair carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) +
                // 0x200 = U+1F600.
                Append(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        // A surrogate without its partner is replaced alone; the unit after it is then decoded on
        // its own.
        Append(out, (u >= 0xD800 && u <= 0xDFFF) ? replacement : u);
    }
    if (i < bytes.size()) Append(out, replacement); // a dangling odd byte
    return out;
}

} // namespace Engine
