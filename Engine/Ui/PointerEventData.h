#pragma once
#include <glm/glm.hpp>

namespace Engine {

// What a pointer handler is told about the press, release or tap it receives.
struct PointerEventData {
    glm::vec2 position{0};      // pixels, origin bottom-left, y up
    glm::vec2 pressPosition{0}; // where the press that this event belongs to began
    int touchId = 0;            // the mouse is touch 0
};

} // namespace Engine
