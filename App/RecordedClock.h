#pragma once
#include "Engine/Core/InputScript.h"
#include "Engine/Core/Time.h"
#include <memory>

namespace App {

// Replays a recording's frame durations: each frame lasts what it lasted when it was recorded,
// so a windowed match, on the wall clock then, plays the same again headless or in a window. The
// clock it wraps still paces the frames (a window's sleeps) and gives frames the recording has no
// duration for.
class RecordedClock : public Engine::Clock {
public:
    RecordedClock(Engine::InputScript script, const Engine::Time& time, std::unique_ptr<Engine::Clock> pace);
    double NextFrameDuration() override;
    void Resync() override { _pace->Resync(); }

private:
    Engine::InputScript _script;
    const Engine::Time& _time;
    std::unique_ptr<Engine::Clock> _pace;
};

} // namespace App
