#include "Game/Ui/Panels/WaitOpponentPanel.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Random/Random.h"
#include "Game/Games/GameProcess.h"

namespace Game {

SKY_REGISTER_COMPONENT(WaitOpponentPanel);

void WaitOpponentPanel::Start() { StartRoutine(GoNext()); }

Engine::Routine WaitOpponentPanel::GoNext() {
    co_await Engine::WaitForSeconds{Engine::Random::Range(delayMin, delayMax)};
    GameProcess::RequestPhase(GameProcessStateEnum::Vs);
}

} // namespace Game
