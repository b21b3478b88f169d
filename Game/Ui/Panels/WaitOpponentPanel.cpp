/*
 * Waits for a random time between the two bounds, then requests the Vs phase; no search takes
 * place here.
 */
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

void WaitOpponentPanel::CheckFields(Engine::LoadContext& ctx) const {
    ctx.Require(delayMin >= 0, "delayMin", "expected 0 seconds or more");
    // Equal bounds are allowed and fix the wait: 3 and 3 give 3 seconds.
    ctx.Require(delayMax >= delayMin, "delayMax", "expected at least delayMin");
}

} // namespace Game
