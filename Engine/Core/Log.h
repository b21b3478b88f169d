#pragma once
#include <fmt/core.h>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// What a line is, apart from how it looks: a rule may print a plain report in red, so checks
// that look for faults read this, never the colour tags.
enum class Severity { Info, Warning, Error };

// The runtime's log. Lines are kept raw, rich-text colour tags included.
class Log {
public:
    using Sink = std::function<void(const std::string&)>;
    using SeveritySink = std::function<void(const std::string&, Severity)>;

    // Writes to the log of the current thread's runtime.
    static void Write(std::string_view line, Severity severity = Severity::Info);
    template <class... A>
    static void Format(fmt::format_string<A...> f, A&&... args) {
        Write(fmt::format(f, std::forward<A>(args)...));
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... args) {
        Write(fmt::format(f, std::forward<A>(args)...), Severity::Warning);
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... args) {
        Write(fmt::format(f, std::forward<A>(args)...), Severity::Error);
    }

    void Emit(std::string_view line, Severity severity = Severity::Info);
    void AddSink(Sink sink);
    void AddSink(SeveritySink sink);
    // Keeps every line in memory, for tests.
    void Capture(bool on) { _capturing = on; }
    const std::vector<std::string>& Captured() const { return _captured; }
    std::vector<std::string> Captured(Severity severity) const;
    void ClearCaptured();

    // Info lines go to standard output, warnings and errors to standard error after "warning: " or
    // "error: ", so a check or a shell tells them apart from the text alone. Raw, or with the
    // colour tags turned into terminal colours.
    static SeveritySink TerminalSink(bool colours);

private:
    std::vector<SeveritySink> _sinks;
    bool _capturing = false;
    std::vector<std::string> _captured;
    std::vector<Severity> _capturedSeverities;
};

} // namespace Engine
