#include "Engine/Core/Quote.h"

namespace Engine {

std::string Quote::Short(std::string_view token) {
    if (token.size() <= maxShown) return "\"" + std::string(token) + "\"";
    size_t cut = maxShown;
    // Never split a UTF-8 sequence: back up to the start of the code point.
    while (cut > 0 && (static_cast<unsigned char>(token[cut]) & 0xC0) == 0x80) --cut;
    return "\"" + std::string(token.substr(0, cut)) + "...\" (" + std::to_string(token.size()) + " bytes)";
}

} // namespace Engine
