/*
 * Moves the match from phase to phase and tells listeners, with Win and Lose as dead ends.
 */
#include "Game/Games/GameProcessState.h"
#include "Engine/Core/Log.h"
#include "Game/GameEvents/EventRepository.h"

namespace Game {

void GameProcessState::ApplyGameProcessState(GameProcessStateEnum state) {
    if (state == _current) return;
    if (_current == GameProcessStateEnum::Win || _current == GameProcessStateEnum::Lose) return;
    _current = state;
    // The phase is stored before this, so a nested request is compared with the new phase.
    EventRepository::GameProcessStateChanged().Raise(state);
    Engine::Log::Format("<color>GameProcess: {}</color>", ToString(_current));
}

} // namespace Game
