#pragma once
#include "Engine/Core/Runtime.h"
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

namespace App {

// Writes every pointer event of a run (a person's, a script's or the bot's) as an input script,
// frame by frame, with the run's seed on its first line and each frame's duration where it
// changes: replayed with that seed on those durations, the run repeats, windowed or not.
// Added after every other source of input, so it sees what the frame will sample.
class InputRecorder : public Engine::FrameSystem {
public:
    // Throws GameSetupError naming the file when it cannot be written.
    InputRecorder(Engine::Runtime& runtime, const std::string& path, uint64_t seed);
    // Ends the script with the number of frames the run lasted, unless Finish did.
    ~InputRecorder() override;
    void BeforeInput() override;
    // Ends the script; false when any write of the run failed (said once, on standard error).
    bool Finish();

    // The seed a recorded script names on its first line, if it is a recording; throws
    // InputScriptError naming the line when the line is a recording's but its seed is no seed.
    static std::optional<uint64_t> RecordedSeed(const std::string& path);
    // The frames the recorded run lasted, from its last line, if it is a finished recording;
    // throws InputScriptError when that line holds no whole number of frames.
    static std::optional<long> RecordedFrames(const std::string& path);

private:
    // A full disk must not pass for a recording: the first failed write is said, and remembered.
    void Check();

    Engine::Runtime& _runtime;
    std::ofstream _out;
    std::string _path;
    bool _failed = false, _finished = false;
    int _width = 0, _height = 0;
    double _duration = 0; // the last frame duration written
};

} // namespace App
