#pragma once
#include "Engine/Core/InputScript.h"
#include "Engine/Core/Runtime.h"
#include <memory>
#include <string>

namespace App {

// Replays a script of pointer events into the runtime's input before each frame samples it,
// after whatever real events the frame brought. Headless and windowed runs share it, so a
// script drives both the same way.
class InputScriptFeeder : public Engine::FrameSystem {
public:
    InputScriptFeeder(Engine::InputScript script, Engine::Runtime& runtime);
    // Reads the script (throws Engine::InputScriptError naming the file and line) and adds the
    // feeder to the runtime's frame systems.
    static InputScriptFeeder& AddTo(Engine::Runtime& runtime, const std::string& path);

    void BeforeInput() override;
    void Background() override;
    bool Finished() const { return _script.Finished(); }
    // The clock a replay runs on: `pace` itself, or, when the script recorded its frames'
    // durations, a clock that gives those (paced by `pace`).
    std::unique_ptr<Engine::Clock> ReplayClock(std::unique_ptr<Engine::Clock> pace) const;

private:
    Engine::InputScript _script;
    Engine::Runtime& _runtime;
    double _backgroundLeft = 0;
};

} // namespace App
