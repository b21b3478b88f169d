#pragma once
#include "Engine/Core/Runtime.h"
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

namespace App {

// Writes every pointer event of a run (a person's, a script's or the bot's) as an input script,
// frame by frame, with the run's seed on its first line: replayed with that seed, the run repeats.
// Added after every other source of input, so it sees what the frame will sample.
class InputRecorder : public Engine::FrameSystem {
public:
    // Throws GameSetupError naming the file when it cannot be written.
    InputRecorder(Engine::Runtime& runtime, const std::string& path, uint64_t seed);
    // Ends the script with the number of frames the run lasted.
    ~InputRecorder() override;
    void BeforeInput() override;

    // The seed a recorded script names on its first line, if it is one.
    static std::optional<uint64_t> RecordedSeed(const std::string& path);
    // The frames the recorded run lasted, from its last line, if it is a finished recording.
    static std::optional<long> RecordedFrames(const std::string& path);

private:
    Engine::Runtime& _runtime;
    std::ofstream _out;
    std::string _path;
    int _width = 0, _height = 0;
};

} // namespace App
