#include "Game/Ui/Panels/WaitingOpponentUi.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Resources/Translations.h"

namespace Game {

SKY_REGISTER_COMPONENT(WaitingOpponentUi);

void WaitingOpponentUi::Awake() {
    if (text) _key = text->key;
}

void WaitingOpponentUi::Update() {
    _timer += Engine::Runtime::Current().time.deltaTime;
    if (_timer > 4 * delay) _timer = 0;
    if (!text) return;
    // The word is looked up each frame, so it follows a change of language.
    const std::string word = _key.empty() ? std::string("Loading") : Engine::Translations::Current().Text(_key);
    text->SetText(LabelAt(word, _timer, delay));
}

std::string WaitingOpponentUi::LabelAt(std::string_view word, float timer, float delay) {
    const char* suffix = "...";
    if (timer <= delay) suffix = "<color=#00000000>...</color>";
    else if (timer <= 2 * delay) suffix = ".<color=#00000000>..</color>";
    else if (timer <= 3 * delay) suffix = "..<color=#00000000>.</color>";
    return std::string(word) + suffix;
}

void WaitingOpponentUi::CheckFields(Engine::LoadContext& ctx) const {
    ctx.Require(delay > 0, "delay", "expected a step above 0 seconds");
}

} // namespace Game
