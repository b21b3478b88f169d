#include "Bot/MatchStats.h"

namespace Bot {

const char* MatchStats::KindName(int kind) {
    static constexpr const char* names[KindCount] = {"headquarters", "launcher", "factory", "abm"};
    return kind >= 0 && kind < KindCount ? names[kind] : "?";
}

} // namespace Bot
