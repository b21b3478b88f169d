#include "Game/Ui/Panels/TapToPlayPanel.h"
#include "Engine/Core/Runtime.h"
#include "Game/Games/GameProcess.h"

namespace Game {

SKY_REGISTER_COMPONENT(TapToPlayPanel);

void TapToPlayPanel::Awake() {
    if (tapToPlayButton) _click = tapToPlayButton->onClick.Add([this] { Play(); });
}

void TapToPlayPanel::OnDestroy() { _click.Disconnect(); }

void TapToPlayPanel::Play() {
    if (auto* game = Engine::FindObjectOfType<GameProcess>())
        game->GameProcessState().ApplyGameProcessState(GameProcessStateEnum::WaitOpponent);
}

} // namespace Game
