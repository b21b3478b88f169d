#include "Bot/MonkeyBrain.h"

namespace Bot {

Gesture MonkeyBrain::Next(const BotView& view) {
    const glm::vec2 size = view.ScreenSize();
    // A little outside the screen too: a finger slides off the edge.
    auto point = [&] { return glm::vec2(Rng().Range(-20.0f, size.x + 20), Rng().Range(-20.0f, size.y + 20)); };
    switch (Rng().Range(0, 4)) {
    case 0: return Gesture::Tap(point());
    case 1: return Gesture::Drag(point(), point(), Rng().Range(1, 30), Rng().Range(1, 60));
    case 2: return Gesture::Wait(Rng().Range(0, 20));
    default: return Gesture::Drag(point(), point(), 1, 1);
    }
}

} // namespace Bot
