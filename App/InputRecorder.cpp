#include "App/InputRecorder.h"
#include "App/GameSetup.h"
#include "Engine/Core/InputScript.h"
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fmt/format.h>
#include <type_traits>

namespace App {

namespace {
constexpr const char* seedMark = "# skysalvo input, recorded with --seed ";
constexpr const char* framesMark = "# the run lasted frames: ";

// The number after a recording's mark; nothing when the line is not the mark's, and an error
// naming the line when it is but what follows is no number of the kind.
template <class T>
std::optional<T> NumberAfter(const std::string& line, const std::string& mark, const std::string& path, int lineNumber,
                             const char* what) {
    if (line.rfind(mark, 0) != 0) return std::nullopt;
    T value{};
    const char* begin = line.data() + mark.size();
    const char* end = line.data() + line.size();
    if (end > begin && end[-1] == '\r') --end;
    auto [at, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || at == begin || at != end || (std::is_signed_v<T> && value < 0))
        throw Engine::InputScriptError(
            fmt::format("{}:{}: \"{}\" is not {}", path, lineNumber, std::string(begin, end), what));
    return value;
}
// The size a headless run starts with; a recording made at another size says so first.
constexpr int defaultWidth = 720, defaultHeight = 1280;

const char* ActionName(Engine::PointerEvent::Type type) {
    switch (type) {
    case Engine::PointerEvent::Type::Down: return "down";
    case Engine::PointerEvent::Type::Move: return "move";
    case Engine::PointerEvent::Type::Up: return "up";
    }
    return "move";
}
} // namespace

InputRecorder::InputRecorder(Engine::Runtime& runtime, const std::string& path, uint64_t seed)
    : _runtime(runtime), _out(path, std::ios::binary | std::ios::trunc), _path(path), _width(defaultWidth),
      _height(defaultHeight) {
    if (!_out) throw GameSetupError(fmt::format("{}: cannot write the recording", path));
    _out << seedMark << seed << "\n";
    _out.flush();
    Check();
}

InputRecorder::~InputRecorder() { Finish(); }

bool InputRecorder::Finish() {
    if (!_finished) {
        _finished = true;
        _out << framesMark << _runtime.time.frameCount << "\n";
        _out.flush();
        Check();
    }
    return !_failed;
}

void InputRecorder::Check() {
    if (_out || _failed) return;
    _failed = true;
    std::fprintf(stderr, "skysalvo: %s: the recording could not be written (%s); it is incomplete\n", _path.c_str(),
                 errno ? std::strerror(errno) : "write failed");
}

void InputRecorder::BeforeInput() {
    if (_runtime.Replaying()) return;
    const long frame = long(_runtime.time.frameCount);
    // The frame's duration, whenever it changes (on a window's wall clock, nearly every frame):
    // shortest exact form, so the replay's frames last exactly as long.
    if (const double d = _runtime.time.frameDuration; d != _duration) {
        _duration = d;
        _out << fmt::format("{} dt {}\n", frame, d);
    }
    const Engine::Screen& screen = _runtime.screen;
    if (screen.width != _width || screen.height != _height) {
        _width = screen.width;
        _height = screen.height;
        _out << frame << " screen " << _width << ' ' << _height << "\n";
    }
    for (const Engine::PointerEvent& e : _runtime.input.Queued()) {
        _out << fmt::format("{} {} {} {}", frame, ActionName(e.type), e.position.x, e.position.y);
        if (e.touchId != 0) _out << ' ' << e.touchId;
        _out << "\n";
    }
    _out.flush(); // a run that crashes still leaves its recording
    Check();
}

std::optional<uint64_t> InputRecorder::RecordedSeed(const std::string& path) {
    // A pipe or a device would block or never end here; the script's loader refuses them.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line)) return std::nullopt;
    return NumberAfter<uint64_t>(line, seedMark, path, 1, "a seed (a whole number from 0 to 18446744073709551615)");
}

std::optional<long> InputRecorder::RecordedFrames(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::string line, last;
    int number = 0, lastNumber = 0;
    while (in && std::getline(in, line))
        if (++number, !line.empty()) last = line, lastNumber = number;
    return NumberAfter<long>(last, framesMark, path, lastNumber, "a number of frames (a whole number, 0 or more)");
}

} // namespace App
