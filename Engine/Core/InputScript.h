#pragma once
#include "Engine/Core/Input.h"
#include "Engine/Core/Screen.h"
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

class Input;
class Time;

// A script of timed pointer events, replayed through the real input path. One event per line:
//   <when> <down|move|up> <x> <y> [touch]
//   <when> screen <width> <height>
//   <when> background <seconds>
//   <frame> dt <seconds>
// where <when> is a frame number (`12`) or a game time in seconds (`1.5s`); x and y are pixels
// from the bottom-left of the window. A screen line resizes the window as a real resize would
// (a real window keeps its own size), and pointer positions are mapped into the game area as a
// window's are. A background line sends the app to the background after that frame for so many
// seconds of real time, as a phone does when another app comes up. A dt line gives that frame's
// duration, and the next frames' until another one: a recorded window's wall clock, replayed. `#` starts a comment. Events are queued in file order once due; frame
// numbers, and times, may not go backwards from one line to the next.
class InputScript {
public:
    struct Line {
        bool byTime = false;
        double time = 0;
        long frame = 0;
        PointerEvent event;
        bool resize = false; // a screen line: `screenSize` instead of `event`
        glm::ivec2 screenSize{0};
        double background = 0; // a background line: seconds away, instead of `event`
        double duration = 0;   // a dt line: the frame's duration, and the next ones', instead of `event`
        int sourceLine = 0;
    };

    // Throws InputScriptError naming the file and line.
    static InputScript Parse(const std::string& text, const std::string& fileName);
    static InputScript Load(const std::string& path);

    // Queues every event due at this frame (by number or by game time); screen lines resize
    // `screen` when one is given. Returns the seconds of background the due lines ask for.
    double Feed(Input& input, const Time& time, Screen* screen = nullptr);
    bool Finished() const { return _next >= _lines.size(); }
    const std::vector<Line>& Lines() const { return _lines; }
    // The recorded duration of frame `frame` (set by the last dt line at or before it), if any.
    std::optional<double> DurationOf(long frame) const;
    bool HasDurations() const { return !_durations.empty(); }

private:
    std::vector<Line> _lines;
    std::vector<std::pair<long, double>> _durations; // from the dt lines, by frame
    size_t _next = 0;
};

class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Engine
