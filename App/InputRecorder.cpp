#include "App/InputRecorder.h"
#include "App/GameSetup.h"
#include <charconv>
#include <fmt/format.h>

namespace App {

namespace {
constexpr const char* seedMark = "# skysalvo input, recorded with --seed ";
constexpr const char* framesMark = "# the run lasted frames: ";

template <class T>
std::optional<T> NumberAfter(const std::string& line, const std::string& mark) {
    if (line.rfind(mark, 0) != 0) return std::nullopt;
    T value{};
    const char* begin = line.data() + mark.size();
    const char* end = line.data() + line.size();
    auto [at, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || at == begin || (at != end && *at != '\r')) return std::nullopt;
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
}

InputRecorder::~InputRecorder() { _out << framesMark << _runtime.time.frameCount << "\n"; }

void InputRecorder::BeforeInput() {
    const long frame = long(_runtime.time.frameCount);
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
}

std::optional<uint64_t> InputRecorder::RecordedSeed(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line)) return std::nullopt;
    return NumberAfter<uint64_t>(line, seedMark);
}

std::optional<long> InputRecorder::RecordedFrames(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string line, last;
    while (in && std::getline(in, line))
        if (!line.empty()) last = line;
    auto frames = NumberAfter<long>(last, framesMark);
    return frames && *frames >= 0 ? frames : std::nullopt;
}

} // namespace App
