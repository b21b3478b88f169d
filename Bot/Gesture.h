#pragma once
#include "Engine/Core/Input.h"
#include <glm/vec2.hpp>
#include <vector>

namespace Bot {

// A finger's planned moves, frame by frame: what the bot does between two decisions.
class Gesture {
public:
    struct Step {
        int frame = 0; // frames after the gesture began
        Engine::PointerEvent event;
    };

    static Gesture Tap(glm::vec2 at);
    // Press at `from`, glide to `to` over `glideFrames`, stay `holdFrames`, then release there and
    // let `settleFrames` pass before the next look.
    static Gesture Drag(glm::vec2 from, glm::vec2 to, int glideFrames, int holdFrames, int settleFrames = 2);
    // Nothing for a while: lets the game answer before the next decision.
    static Gesture Wait(int frames);

    // Queues this frame's events; false once the gesture is over.
    bool Feed(Engine::Input& input);
    bool Done() const { return _next >= _steps.size() && _frame > _lastFrame; }

private:
    void Add(int frame, Engine::PointerEvent::Type type, glm::vec2 at);

    std::vector<Step> _steps;
    size_t _next = 0;
    int _frame = 0;
    int _lastFrame = 0;
};

} // namespace Bot
