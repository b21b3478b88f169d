#include "Engine/Core/InputScript.h"
#include "Engine/Core/Time.h"
#include <fmt/format.h>
#include <fstream>
#include <sstream>

namespace Engine {

namespace {
bool ParseNumber(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}
} // namespace

InputScript InputScript::Parse(const std::string& text, const std::string& fileName) {
    InputScript script;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    auto fail = [&](const std::string& why) {
        throw InputScriptError(fmt::format("{}:{}: {}", fileName, number, why));
    };
    while (std::getline(in, raw)) {
        ++number;
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        if (w.size() != 4 && w.size() != 5) fail("expected \"<frame|seconds>s <down|move|up> <x> <y> [touch]\"");
        Line line;
        line.sourceLine = number;
        double when = 0;
        if (w[0].back() == 's') {
            line.byTime = true;
            if (!ParseNumber(w[0].substr(0, w[0].size() - 1), when) || when < 0) fail("bad time \"" + w[0] + "\"");
            line.time = when;
        } else {
            if (!ParseNumber(w[0], when) || when < 0 || when != double(long(when))) fail("bad frame \"" + w[0] + "\"");
            line.frame = long(when);
        }
        if (w[1] == "down") line.event.type = PointerEvent::Type::Down;
        else if (w[1] == "move") line.event.type = PointerEvent::Type::Move;
        else if (w[1] == "up") line.event.type = PointerEvent::Type::Up;
        else fail("unknown action \"" + w[1] + "\" (down, move or up)");
        double x = 0, y = 0, touch = 0;
        if (!ParseNumber(w[2], x) || !ParseNumber(w[3], y)) fail("bad coordinates");
        if (w.size() == 5 && (!ParseNumber(w[4], touch) || touch < 0)) fail("bad touch number \"" + w[4] + "\"");
        line.event.position = {float(x), float(y)};
        line.event.touchId = int(touch);
        script._lines.push_back(line);
    }
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw InputScriptError(fmt::format("{}: cannot read the input script", path));
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path);
}

void InputScript::Feed(Input& input, const Time& time) {
    while (_next < _lines.size()) {
        const Line& l = _lines[_next];
        bool due = l.byTime ? time.time + 1e-6 >= l.time : time.frameCount >= l.frame;
        if (!due) break;
        input.Queue(l.event);
        ++_next;
    }
}

} // namespace Engine
