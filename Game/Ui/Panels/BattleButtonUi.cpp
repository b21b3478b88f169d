#include "Game/Ui/Panels/BattleButtonUi.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Ui/Button.h"
#include "Game/Games/GameProcess.h"

namespace Game {

SKY_REGISTER_COMPONENT(BattleButtonUi);

void BattleButtonUi::OnEnable() {
    if (auto* button = GetComponent<Engine::Button>()) _click = button->onClick.Add([this] { ActivateBattleState(); });
}

// Hidden without a tap (the match decided meanwhile): the next showing adds the listener again,
// so it must not be left behind here.
void BattleButtonUi::OnDisable() { _click.Disconnect(); }

void BattleButtonUi::ActivateBattleState() {
    _click.Disconnect();
    GameProcess::RequestPhase(GameProcessStateEnum::Battle);
}

} // namespace Game
