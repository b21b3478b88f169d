#include "Game/Debug/FpsUi.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include <cmath>
#include <fmt/format.h>

namespace Game {

SKY_REGISTER_COMPONENT(FpsUi);

std::string FpsUi::Figure(float deltaTime) {
    // Halves round away from zero, as the figure's format always has.
    return fmt::format("FPS: {:.0f} ", std::round(1.0 / double(deltaTime)));
}

void FpsUi::Awake() {
    _fpsText = GetComponent<Engine::Text>();
    Engine::Runtime::Current().time.vSyncCount = 0;
}

void FpsUi::Update() {
    const float d = Engine::Runtime::Current().time.unscaledDeltaTime;
    _deltaTime += (d - _deltaTime) * newestFrameWeight;
    // Frames of no measurable duration give no figure yet, rather than an infinite one.
    if (_fpsText && _deltaTime > 0) _fpsText->SetText(Figure(_deltaTime));
}

} // namespace Game
