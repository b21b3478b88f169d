/*
 * Reads a text script of timed pointer events, window sizes, background pauses and frame
 * durations, and plays it into Input. Load checks the file and hands its text to Parse, which
 * validates line by line and throws InputScriptError at the first mistake. Feed then walks the
 * lines with a cursor that only moves forward, so it has to be called as time advances, and before
 * Input::Sample if the events are to count in that frame. DurationOf answers from its own list,
 * apart from that cursor.
 */
#include "Engine/Core/InputScript.h"
#include "Engine/Core/Time.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <fstream>
#include <sstream>
#include <string_view>

namespace Engine {

namespace {
// As a window may be sized.
constexpr long minScreenSide = 64;
constexpr long maxScreenSide = 16384;
// Far beyond any screen, yet well inside a float: a pointer is never infinite.
constexpr double maxCoordinate = 1e6;
// A script of a whole long match is a few megabytes; anything far larger is not a script.
constexpr std::uintmax_t maxScriptBytes = 64u << 20;
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
// A day: a longer absence is a script's mistake, not a test of the pause.
constexpr double maxBackgroundSeconds = 86400;

// Locale-independent, whole word only, finite.
bool ParseNumber(const std::string& s, double& out) {
    // from_chars stops at the first character it cannot use, so "12px" is caught by comparing the
    // end. It also accepts "inf" and "nan", which isfinite refuses.
    const char* end = s.data() + s.size();
    auto [at, error] = std::from_chars(s.data(), end, out);
    return error == std::errc() && at == end && std::isfinite(out);
}
// "1.5" stops at the point and "-1" parses but is negative, so both are refused, as is a number
// too large for a long.
bool ParseWhole(const std::string& s, long& out) {
    const char* end = s.data() + s.size();
    auto [at, error] = std::from_chars(s.data(), end, out);
    return error == std::errc() && at == end && out >= 0;
}
} // namespace

InputScript InputScript::Parse(const std::string& text, const std::string& fileName) {
    InputScript script;
    // Editors that save UTF-8 with a byte-order mark are common; the mark is no part of the script.
    std::istringstream in(text.rfind(byteOrderMark, 0) == 0 ? text.substr(byteOrderMark.size()) : text);
    std::string raw;
    int number = 0;
    double lastTime = 0;
    long lastFrame = 0;
    // Captures the line number by reference, so a message names the line being read when it is
    // thrown.
    auto fail = [&](const std::string& why) {
        throw InputScriptError(fmt::format("{}:{}: {}", fileName, number, why));
    };
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so numbers match what an editor
        // shows.
        ++number;
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        // Only these two forms have three words, so they are recognised before the word count is
        // judged.
        const bool background = w.size() == 3 && w[1] == "background";
        const bool duration = w.size() == 3 && w[1] == "dt";
        if (w.size() != 4 && w.size() != 5 && !background && !duration)
            fail("expected \"<frame|seconds>s <down|move|up> <x> <y> [touch]\", \"<when> screen <width> <height>\", "
                 "\"<when> background <seconds>\" or \"<frame> dt <seconds>\"");
        Line line;
        line.sourceLine = number;
        if (w[0].back() == 's') {
            line.byTime = true;
            // "1.5s" is parsed as "1.5"; a lone "s" leaves an empty word, which is not a number.
            if (!ParseNumber(w[0].substr(0, w[0].size() - 1), line.time) || line.time < 0)
                fail("bad time \"" + w[0] + "\" (seconds of game time, e.g. 1.5s)");
            // Times and frames are each kept in order but not against one another. Feed stops at
            // the first line not yet due, so a frame line placed after "3s" waits for those three
            // seconds even if its frame has passed.
            if (line.time < lastTime) fail("time \"" + w[0] + "\" is earlier than the line before");
            lastTime = line.time;
        } else {
            if (!ParseWhole(w[0], line.frame)) fail("bad frame \"" + w[0] + "\" (a whole number, or seconds as 1.5s)");
            if (line.frame < lastFrame) fail("frame " + w[0] + " is earlier than the line before");
            lastFrame = line.frame;
        }
        if (duration) {
            if (line.byTime) fail("a dt line names a frame number, not a time (\"" + w[0] + "\")");
            if (!ParseNumber(w[2], line.duration) || line.duration <= 0 || line.duration > maxBackgroundSeconds)
                fail(fmt::format("bad frame duration \"{}\" (seconds, more than 0 and at most {})", w[2],
                                 maxBackgroundSeconds));
            // Frames never decrease here, which keeps the list sorted for the binary search in
            // DurationOf.
            script._durations.emplace_back(line.frame, line.duration);
            script._lines.push_back(line);
            continue;
        }
        if (background) {
            if (!ParseNumber(w[2], line.background) || line.background <= 0 || line.background > maxBackgroundSeconds)
                fail(fmt::format("bad background time \"{}\" (seconds, more than 0 and at most {})", w[2],
                                 maxBackgroundSeconds));
            script._lines.push_back(line);
            continue;
        }
        if (w[1] == "screen") {
            long width = 0, height = 0;
            // The word count is tested again because a line of five words gets this far.
            if (w.size() != 4 || !ParseWhole(w[2], width) || !ParseWhole(w[3], height) || width < minScreenSide ||
                height < minScreenSide || width > maxScreenSide || height > maxScreenSide)
                fail(fmt::format("bad screen size \"{}\" (two whole numbers of pixels, {} to {})",
                                 fmt::join(w.begin() + 2, w.end(), " "), minScreenSide, maxScreenSide));
            line.resize = true;
            line.screenSize = {int(width), int(height)};
            script._lines.push_back(line);
            continue;
        }
        if (w[1] == "down") line.event.type = PointerEvent::Type::Down;
        else if (w[1] == "move") line.event.type = PointerEvent::Type::Move;
        else if (w[1] == "up") line.event.type = PointerEvent::Type::Up;
        else fail("unknown action \"" + w[1] + "\" (down, move, up, screen, background or dt)");
        double x = 0, y = 0;
        long touch = 0;
        if (!ParseNumber(w[2], x) || !ParseNumber(w[3], y)) fail("bad coordinates \"" + w[2] + " " + w[3] + "\"");
        // Tested as doubles, before the narrowing to float below.
        if (std::fabs(x) > maxCoordinate || std::fabs(y) > maxCoordinate)
            fail(fmt::format("coordinates \"{} {}\" are outside any screen (-{:.0f} to {:.0f} pixels)", w[2], w[3],
                             maxCoordinate, maxCoordinate));
        // Without a fifth word the touch stays 0, the same id as the mouse.
        if (w.size() == 5 && (!ParseWhole(w[4], touch) || touch > 255))
            fail("bad touch number \"" + w[4] + "\" (0 to 255)");
        line.event.position = {float(x), float(y)};
        line.event.touchId = int(touch);
        script._lines.push_back(line);
    }
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    std::error_code ec;
    // A directory reads as nothing, a device or a pipe may never end: only a file is a script.
    const auto status = std::filesystem::status(path, ec);
    // A missing path passes these checks and is reported when the stream fails to open.
    if (std::filesystem::is_directory(status))
        throw InputScriptError(fmt::format("{}: cannot read the input script: it is a directory", path));
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw InputScriptError(fmt::format("{}: cannot read the input script: it is not a regular file", path));
    if (const auto size = std::filesystem::file_size(path, ec); !ec && size > maxScriptBytes)
        throw InputScriptError(
            fmt::format("{}: cannot read the input script: {} bytes is more than the {} MB a script may be", path, size,
                        maxScriptBytes >> 20));
    std::ifstream file(path, std::ios::binary);
    if (!file) throw InputScriptError(fmt::format("{}: cannot read the input script", path));
    // Bytes arrive unchanged; the carriage return of a Windows line ending is dropped as white
    // space when Parse splits the words.
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path);
}

// A duration holds from its frame until the next dt line. With 0.02 at frame 0 and 0.05 at frame
// 100, frame 99 gives 0.02 and frame 100 gives 0.05. Frames before the first entry have none, and
// of two entries for one frame the later wins.
std::optional<double> InputScript::DurationOf(long frame) const {
    auto after = std::upper_bound(_durations.begin(), _durations.end(), frame,
                                  [](long f, const std::pair<long, double>& d) { return f < d.first; });
    if (after == _durations.begin()) return std::nullopt;
    return std::prev(after)->second;
}

// Plays the lines that have come due and returns the background seconds they ask for, 0 when there
// are none.
double InputScript::Feed(Input& input, const Time& time, Screen* screen) {
    double background = 0;
    while (_next < _lines.size()) {
        const Line& l = _lines[_next];
        // The margin absorbs rounding in summed frame times: at 1.4999995 a line for 1.5s is
        // already due.
        bool due = l.byTime ? time.time + 1e-6 >= l.time : time.frameCount >= l.frame;
        if (!due) break;
        if (l.duration > 0) {
            // read by the replay's clock, before the frame begins
        } else if (l.background > 0) {
            // Several pauses due in one call add up.
            background += l.background;
        } else if (l.resize) {
            // Lines run in script order, so a pointer event after a resize is mapped once the new
            // size has been applied. With no screen the line is used up without effect.
            if (screen) screen->FitWindow(l.screenSize.x, l.screenSize.y);
        } else {
            PointerEvent event = l.event;
            // The script gives window coordinates; with no screen they are queued as written.
            if (screen) event.position = screen->WindowToArea(event.position);
            input.Queue(event);
        }
        ++_next;
    }
    return background;
}

} // namespace Engine
