/*
 * Takes log lines, stores them while capturing is on, and hands each to the sinks in the order
 * they were added. The static entry point goes through the thread's runtime and falls back to
 * standard error when there is none. Captured text and severities sit in two parallel vectors,
 * which must grow and be cleared together.
 */
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include <cstdio>

namespace Engine {

void Log::Write(std::string_view line, Severity severity) {
    if (Runtime* rt = Runtime::TryCurrent()) rt->log.Emit(line, severity);
    else {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
}

void Log::Emit(std::string_view line, Severity severity) {
    std::string s(line);
    if (_capturing) {
        _captured.push_back(s);
        _capturedSeverities.push_back(severity);
    }
    // By index and on a copy: a sink may add sinks.
    for (size_t i = 0; i < _sinks.size(); ++i) {
        // The size is read again on each turn, so a sink added by another sink also gets the
        // current line.
        SeveritySink sink = _sinks[i];
        sink(s, severity);
    }
}

void Log::AddSink(Sink sink) {
    // Wrapped to drop the severity, so that one list serves both kinds of sink.
    _sinks.push_back([sink = std::move(sink)](const std::string& line, Severity) { sink(line); });
}

void Log::AddSink(SeveritySink sink) { _sinks.push_back(std::move(sink)); }

std::vector<std::string> Log::Captured(Severity severity) const {
    std::vector<std::string> lines;
    for (size_t i = 0; i < _captured.size(); ++i)
        if (_capturedSeverities[i] == severity) lines.push_back(_captured[i]);
    return lines;
}

void Log::ClearCaptured() {
    _captured.clear();
    _capturedSeverities.clear();
}

namespace {
// The length of the colour tag at the start of `s` ("<color>", "<color=...>", "</color>"), or 0.
size_t TagLength(std::string_view s) {
    const bool closing = s.size() > 1 && s[1] == '/';
    size_t p = closing ? 2 : 1;
    // The caller passes text that begins with '<', so p is never past the end and substr cannot
    // throw.
    if (s.substr(p, 5) != "color") return 0;
    p += 5;
    if (p < s.size() && s[p] == '>') return p + 1;
    if (p < s.size() && s[p] == '=' && !closing) {
        size_t close = s.find('>', p);
        // For "<color=red>" the '>' is at index 10, giving a length of 11. A tag that is never
        // closed counts as plain text.
        return close == std::string_view::npos ? 0 : close + 1;
    }
    return 0;
}

// Red, green and yellow as themselves, any other colour as cyan, and the closing tag as a reset.
std::string TerminalColours(std::string_view line) {
    std::string out;
    out.reserve(line.size() + 16);
    for (size_t i = 0; i < line.size();) {
        size_t length = line[i] == '<' ? TagLength(line.substr(i)) : 0;
        // A '<' that starts no colour tag is copied like any other character.
        if (!length) {
            out += line[i++];
            continue;
        }
        std::string_view tag = line.substr(i, length);
        i += length;
        if (tag == "</color>") out += "\x1b[0m";
        else if (tag == "<color=red>") out += "\x1b[31m";
        else if (tag == "<color=green>") out += "\x1b[32m";
        else if (tag == "<color=yellow>") out += "\x1b[33m";
        else out += "\x1b[36m";
    }
    return out;
}
} // namespace

Log::SeveritySink Log::TerminalSink(bool colours) {
    return [colours](const std::string& line, Severity severity) {
        std::FILE* stream = severity == Severity::Info ? stdout : stderr;
        if (severity != Severity::Info) std::fputs(severity == Severity::Error ? "error: " : "warning: ", stream);
        const std::string out = colours ? TerminalColours(line) : line;
        std::fwrite(out.data(), 1, out.size(), stream);
        std::fputc('\n', stream);
        // Flushing each line keeps the two streams in step when they share a terminal, and leaves
        // nothing buffered if the process dies.
        std::fflush(stream);
    };
}

} // namespace Engine
