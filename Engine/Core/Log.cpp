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
    for (auto& [id, sink] : _sinks) sink(s);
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
            static const std::regex open("<color(=([^>]*))?>");
            static const std::regex close("</color>");
            std::string named = std::regex_replace(out, std::regex("<color=red>"), "\x1b[31m");
            named = std::regex_replace(named, std::regex("<color=green>"), "\x1b[32m");
            named = std::regex_replace(named, std::regex("<color=yellow>"), "\x1b[33m");
            named = std::regex_replace(named, open, "\x1b[36m");
            out = std::regex_replace(named, close, "\x1b[0m");
        }
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    };
}

} // namespace Engine
