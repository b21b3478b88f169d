#pragma once
#include <string>
#include <string_view>

namespace Engine {

// How messages show a piece of outside input: in double quotes and cut short, so a huge bad
// token (a megabyte on the command line or in a file) still gives a one-line message.
class Quote {
public:
    static constexpr size_t maxShown = 40; // bytes of the token shown before "..."

    static std::string Short(std::string_view token);
};

} // namespace Engine
