/*
 * Plans a tap, drag or pause as pointer events keyed to frames, then plays them through Feed,
 * meant to be called once a frame. Feed queues the events that are due and advances the counter.
 */
#include "Bot/Gesture.h"
#include <algorithm>

namespace Bot {

using Type = Engine::PointerEvent::Type;

void Gesture::Add(int frame, Type type, glm::vec2 at) {
    _steps.push_back({frame, {type, at, 0}});
    _lastFrame = std::max(_lastFrame, frame);
}

Gesture Gesture::Tap(glm::vec2 at) {
    Gesture g;
    g.Add(0, Type::Down, at);
    g.Add(2, Type::Up, at);
    g._lastFrame = 4;
    return g;
}

Gesture Gesture::Drag(glm::vec2 from, glm::vec2 to, int glideFrames, int holdFrames, int settleFrames) {
    Gesture g;
    glideFrames = std::max(1, glideFrames);
    g.Add(0, Type::Down, from);
    for (int i = 1; i <= glideFrames; ++i) {
        float t = float(i) / float(glideFrames);
        g.Add(i, Type::Move, from + (to - from) * t);
    }
    // With 10 glide and 5 hold frames the release falls on frame 15, and the default settling
    // extends the gesture to frame 17.
    g.Add(glideFrames + std::max(1, holdFrames), Type::Up, to);
    g._lastFrame += std::max(0, settleFrames);
    return g;
}

Gesture Gesture::Wait(int frames) {
    Gesture g;
    g._lastFrame = std::max(0, frames);
    return g;
}

bool Gesture::Feed(Engine::Input& input) {
    while (_next < _steps.size() && _steps[_next].frame <= _frame) input.Queue(_steps[_next++].event);
    ++_frame;
    return !Done();
}

} // namespace Bot
