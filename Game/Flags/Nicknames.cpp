#include "Game/Flags/Nicknames.h"
#include "Engine/Random/Random.h"
#include "Engine/Resources/TextResources.h"
#include <algorithm>
#include <cctype>
#include <vector>

namespace Game {

namespace {
// Only the line feed splits, so a carriage return stays on its name. Pieces with nothing but
// white space (a blank line of a CRLF file is "\r") are dropped with the empty ones: they would
// show as a blank name.
std::vector<std::string> Names(const std::string& text) {
    std::vector<std::string> names;
    size_t begin = 0;
    while (begin <= text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        std::string piece = Nicknames::Bounded(text.substr(begin, end - begin));
        if (!Nicknames::IsBlank(piece)) names.push_back(std::move(piece));
        begin = end + 1;
    }
    return names;
}
} // namespace

std::string Nicknames::GetNickname() {
    auto text = Engine::TextResources::Current().LoadText(resourceName);
    if (!text) return GeneratedName();
    std::vector<std::string> names = Names(*text);
    // A list with no names at all is treated like a missing one.
    if (names.empty()) return GeneratedName();
    return Engine::Random::Pick(names);
}

bool Nicknames::IsBlank(const std::string& name) {
    return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c); });
}

std::string Nicknames::Bounded(std::string name) {
    size_t codePoints = 0;
    for (size_t i = 0; i < name.size(); ++i)
        if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80 && codePoints++ == maxCodePoints) {
            name.resize(i);
            break;
        }
    return name;
}

std::string Nicknames::GeneratedName() { return "PLAYER#" + std::to_string(Engine::Random::Range(10000, 99999)); }

} // namespace Game
