#include "Game/Ui/Panels/WaitingOpponentUi.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Random/Random.h"
#include "Engine/Resources/Translations.h"
#include "Game/Flags/FlagsRepository.h"

namespace Game {

SKY_REGISTER_COMPONENT(WaitingOpponentUi);

void WaitingOpponentUi::Awake() {
    if (text) _key = text->key;
}

void WaitingOpponentUi::Update() {
    const float dt = Engine::Runtime::Current().time.deltaTime;
    _timer += dt;
    _flagTimer += dt;
    if (_flagTimer >= shuffle || (flag && !flag->GetPicture())) {
        _flagTimer = 0;
        DrawFlag();
    }
    if (_timer > 4 * delay) _timer = 0;
    if (!text) return;
    // The word is looked up each frame, so it follows a change of language.
    const std::string word = _key.empty() ? std::string("Loading") : Engine::Translations::Current().Text(_key);
    text->SetText(LabelAt(word, _timer, delay));
}

void WaitingOpponentUi::DrawFlag() {
    auto* repository = Engine::FindObjectOfType<FlagsRepository>();
    if (!flag || !repository || repository->allFags.empty()) return;
    const size_t count = repository->allFags.size();
    // A step of 1 to count - 1 never draws the same flag twice running. Cosmetic, so a recorded
    // match replays the same whatever the screen showed.
    const size_t step = count > 1 ? 1 + size_t(Engine::Random::CosmeticRange(0.0f, float(count - 1))) % (count - 1) : 0;
    _flagIndex = (_flagIndex + step) % count;
    flag->SetPicture(repository->allFags[_flagIndex]);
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
    ctx.Require(shuffle > 0, "shuffle", "expected a step above 0 seconds");
}

} // namespace Game
