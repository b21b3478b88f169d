#include "Game/Ui/Panels/WaitingOpponentUi.h"
#include "Engine/Core/Runtime.h"

namespace Game {

SKY_REGISTER_COMPONENT(WaitingOpponentUi);

void WaitingOpponentUi::Update() {
    _timer += Engine::Runtime::Current().time.deltaTime;
    if (_timer > 4 * delay) _timer = 0;
    if (text) text->SetText(LabelAt(_timer, delay));
}

std::string WaitingOpponentUi::LabelAt(float timer, float delay) {
    const char* suffix = "...";
    if (timer <= delay) suffix = "<color=#00000000>...</color>";
    else if (timer <= 2 * delay) suffix = ".<color=#00000000>..</color>";
    else if (timer <= 3 * delay) suffix = "..<color=#00000000>.</color>";
    return std::string("Loading") + suffix;
}

void WaitingOpponentUi::CheckFields(Engine::LoadContext& ctx) const {
    ctx.Require(delay > 0, "delay", "expected a step above 0 seconds");
}

} // namespace Game
