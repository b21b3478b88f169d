/*
 * Writes the level and round line and decides when it is visible. Phase changes drive the
 * counters: the start screen and the opening reset them, and a battle adds a round. Update
 * rewrites the line when the language generation changes, and hides label and backing together
 * once a battle has outlasted battleShowTime.
 */
#include "Game/Ui/Hints/MatchInfoUi.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Resources/Translations.h"
#include "Game/GameEvents/EventRepository.h"

namespace Game {

SKY_REGISTER_COMPONENT(MatchInfoUi);

void MatchInfoUi::Awake() {
    _phaseChanged = EventRepository::GameProcessStateChanged().Add([this](GameProcessStateEnum s) { OnPhase(s); });
}

void MatchInfoUi::OnDestroy() { _phaseChanged.Disconnect(); }

void MatchInfoUi::OnPhase(GameProcessStateEnum state) {
    using S = GameProcessStateEnum;
    if (state == S::TapToPlay || state == S::Init) {
        // A _level of 0 means not fixed yet: Line follows the repository until the first battle's
        // Show stores the number.
        _round = 0;
        _level = 0;
    }
    if (state == S::Battle) {
        ++_round;
        _battleStart = Engine::Runtime::Current().time.time;
    }
    _inBattle = state == S::Battle;
    Show();
}

void MatchInfoUi::Update() {
    if (_shownFor != Engine::Translations::Current().Generation()) Show();
    const bool shown = !_inBattle || battleShowTime <= 0 ||
                       Engine::Runtime::Current().time.time - _battleStart < double(battleShowTime);
    if (label && label->Enabled() != shown) label->SetEnabled(shown);
    if (backing && backing->Enabled() != shown) backing->SetEnabled(shown);
}

std::string MatchInfoUi::Line() const {
    // The repository counts from 0, so index 4 reads as level 5; without a repository the line
    // says 1.
    const int level = _level > 0 ? _level : (levels ? levels->CurrentLevelIndex() + 1 : 1);
    auto& translations = Engine::Translations::Current();
    std::string line = Engine::Translations::Filled(translations.Text(levelKey), "level", std::to_string(level));
    if (_round > 0)
        line +=
            "  \xc2\xb7  " + Engine::Translations::Filled(translations.Text(roundKey), "round", std::to_string(_round));
    return line;
}

void MatchInfoUi::Show() {
    // The win moves the repository to the next level; the match just won keeps its number.
    if (_level == 0 && _round > 0 && levels) _level = levels->CurrentLevelIndex() + 1;
    if (label) label->SetText(Line());
    // Noted even without a label, or Update would call Show on every frame.
    _shownFor = Engine::Translations::Current().Generation();
}

} // namespace Game
