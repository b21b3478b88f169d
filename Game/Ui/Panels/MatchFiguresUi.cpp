/*
 * Copies the match's figures into the panel's texts once per enabling; later changes stay unseen
 * until the next one.
 */
#include "Game/Ui/Panels/MatchFiguresUi.h"
#include "Engine/Core/ComponentRegistry.h"
#include <string>

namespace Game {

SKY_REGISTER_COMPONENT(MatchFiguresUi);

void MatchFiguresUi::OnEnable() {
    if (!figures) return;
    const MatchFigures::Figures& f = figures->Current();
    // An unset text is skipped, so a panel may show only some of the figures.
    auto put = [](const Engine::Ref<Engine::Text>& text, const std::string& value) {
        if (text) text->SetText(value);
    };
    put(rounds, std::to_string(f.rounds));
    put(fired, std::to_string(f.fired));
    put(landed, std::to_string(f.landed));
    put(destroyed, std::to_string(f.destroyed));
    put(lost, std::to_string(f.lost));
    put(time, MatchFigures::Clock(f.seconds));
}

} // namespace Game
