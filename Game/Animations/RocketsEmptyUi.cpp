#include "Game/Animations/RocketsEmptyUi.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Game/Buildings/RocketBuilding.h"
#include "Game/GameEvents/EventRepository.h"

namespace Game {

SKY_REGISTER_COMPONENT(RocketsEmptyUi);

int RocketsEmptyUi::IsIdle() {
    static const int id = Engine::Animator::StringToHash("IsIdle");
    return id;
}

void RocketsEmptyUi::Awake() {
    _stateChanged = EventRepository::GameProcessStateChanged().Add([this](GameProcessStateEnum s) {
        _isWork = s == GameProcessStateEnum::Battle || s == GameProcessStateEnum::Build;
    });
}

void RocketsEmptyUi::OnDestroy() {
    _stateChanged.Disconnect();
}

void RocketsEmptyUi::Update() {
    if (_isWork && animator) animator->SetBool(IsIdle(), RocketBuilding::Any(true));
}

} // namespace Game
