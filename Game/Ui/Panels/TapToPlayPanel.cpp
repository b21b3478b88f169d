/*
 * Turns a tap on the start button into a request for the WaitOpponent phase, listening from Awake
 * until destruction.
 */
#include "Game/Ui/Panels/TapToPlayPanel.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Game/Games/GameProcess.h"

namespace Game {

SKY_REGISTER_COMPONENT(TapToPlayPanel);

void TapToPlayPanel::Awake() {
    if (tapToPlayButton) _click = tapToPlayButton->onClick.Add([this] { Play(); });
}

void TapToPlayPanel::OnDestroy() { _click.Disconnect(); }

void TapToPlayPanel::Play() { GameProcess::RequestPhase(GameProcessStateEnum::WaitOpponent); }

} // namespace Game
