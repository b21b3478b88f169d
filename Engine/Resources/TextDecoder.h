#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Turns the bytes of a text resource into UTF-8. A leading byte-order mark names the encoding
// (UTF-8, UTF-16 little or big endian) and is dropped; without one the bytes are UTF-8.
// Malformed sequences become U+FFFD, so the result is always valid UTF-8.
class TextDecoder {
public:
    enum class Encoding { Utf8, Utf16LittleEndian, Utf16BigEndian };

    static std::string ToUtf8(std::span<const uint8_t> bytes);
    // The code points of UTF-8 text; each byte of a malformed sequence gives U+FFFD.
    static std::vector<char32_t> CodePoints(std::string_view utf8);
    // The encoding the bytes announce and the length of their byte-order mark.
    static Encoding Detect(std::span<const uint8_t> bytes, size_t& markLength);

private:
    static std::string FromUtf16(std::span<const uint8_t> bytes, bool bigEndian);
    static std::string CleanUtf8(std::span<const uint8_t> bytes);
};

} // namespace Engine
