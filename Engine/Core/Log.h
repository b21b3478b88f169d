#pragma once
#include <fmt/core.h>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The runtime's log. Lines are kept raw, rich-text colour tags included.
class Log {
public:
    using Sink = std::function<void(const std::string&)>;

    // Writes to the log of the current thread's runtime.
    static void Write(std::string_view line);
    template <class... A>
    static void Format(fmt::format_string<A...> f, A&&... args) {
        Write(fmt::format(f, std::forward<A>(args)...));
    }

    void Emit(std::string_view line);
    int AddSink(Sink sink);
    void RemoveSink(int id);
    // Keeps every line in memory, for tests.
    void Capture(bool on) { _capturing = on; }
    const std::vector<std::string>& Captured() const { return _captured; }
    void ClearCaptured() { _captured.clear(); }

    // A terminal sink printing raw lines, or with colour tags turned into terminal colours.
    static Sink TerminalSink(bool colours);

private:
    std::vector<std::pair<int, Sink>> _sinks;
    int _nextSink = 1;
    bool _capturing = false;
    std::vector<std::string> _captured;
};

} // namespace Engine
