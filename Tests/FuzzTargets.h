#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>

// The fuzz targets, one per kind of outside input the game reads: each takes any bytes and must
// neither crash nor let an exception out, and aborts when a property of the reader fails. Bad input
// is refused with its own message, never by an error line in the log: one throws. The
// libFuzzer builds (Tests/fuzz) call one each; the normal suite replays every input kept under
// Tests/fuzz/<name>/ through its target.
class FuzzTargets {
public:
    using Target = std::function<void(std::span<const uint8_t> bytes)>;
    // By name, which is also the corpus folder's.
    static const std::map<std::string, Target>& All();
};
