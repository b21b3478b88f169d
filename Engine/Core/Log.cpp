#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include <cstdio>
#include <regex>

namespace Engine {

void Log::Write(std::string_view line) {
    if (Runtime* rt = Runtime::TryCurrent()) rt->log.Emit(line);
    else {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
}

void Log::Emit(std::string_view line) {
    std::string s(line);
    if (_capturing) _captured.push_back(s);
    // By index and on a copy: a sink may add or remove sinks.
    for (size_t i = 0; i < _sinks.size(); ++i) {
        Sink sink = _sinks[i].second;
        sink(s);
    }
}

int Log::AddSink(Sink sink) {
    _sinks.emplace_back(_nextSink, std::move(sink));
    return _nextSink++;
}

void Log::RemoveSink(int id) {
    std::erase_if(_sinks, [id](auto& p) { return p.first == id; });
}

std::string Log::StripTags(std::string_view line) {
    static const std::regex tag("</?color(=[^>]*)?>");
    return std::regex_replace(std::string(line), tag, "");
}

Log::Sink Log::TerminalSink(bool colours) {
    return [colours](const std::string& line) {
        std::string out = line;
        if (colours) {
            static const std::regex red("<color=red>"), green("<color=green>"), yellow("<color=yellow>");
            static const std::regex open("<color(=[^>]*)?>"), close("</color>");
            out = std::regex_replace(out, red, "\x1b[31m");
            out = std::regex_replace(out, green, "\x1b[32m");
            out = std::regex_replace(out, yellow, "\x1b[33m");
            out = std::regex_replace(out, open, "\x1b[36m");
            out = std::regex_replace(out, close, "\x1b[0m");
        }
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    };
}

} // namespace Engine
