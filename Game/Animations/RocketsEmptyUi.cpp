#include "Game/Animations/RocketsEmptyUi.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Game/Buildings/RocketBuilding.h"
#include "Game/GameEvents/EventRepository.h"
#include "Game/Games/GameProcess.h"

namespace Game {

SKY_REGISTER_COMPONENT(RocketsEmptyUi);

int RocketsEmptyUi::IsIdle() {
    static const int id = Engine::Animator::StringToHash("IsIdle");
    return id;
}

static bool Works(GameProcessStateEnum s) {
    return s == GameProcessStateEnum::Battle || s == GameProcessStateEnum::Build;
}

void RocketsEmptyUi::Awake() {
    // The warning sits on a panel first shown inside the delivery of a battle's start, which a
    // listener added now does not hear: read the phase it missed.
    if (auto* game = Engine::FindObjectOfType<GameProcess>())
        _isWork = Works(game->GameProcessState().CurrentGameProcessState());
    _stateChanged =
        EventRepository::GameProcessStateChanged().Add([this](GameProcessStateEnum s) { _isWork = Works(s); });
}

void RocketsEmptyUi::OnDestroy() { _stateChanged.Disconnect(); }

void RocketsEmptyUi::Update() {
    if (_isWork && animator) animator->SetBool(IsIdle(), RocketBuilding::Any(true));
}

} // namespace Game
