/*
 * Listens to four game-wide events and plays the matching clip. Awake connects and OnDestroy
 * disconnects, and the sounds all go through Cue, which stays silent while the component is not
 * live.
 */
#include "Game/Sounds/SoundCues.h"
#include "Engine/Audio/SoundSource.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Ui/Button.h"
#include "Game/Buildings/BaseBuilding.h"
#include "Game/Buildings/BuildButton.h"
#include "Game/GameEvents/EventRepository.h"

namespace Game {

SKY_REGISTER_COMPONENT(SoundCues);

void SoundCues::Awake() {
    _built = EventRepository::BuildingBuilt().Add([this](BaseBuilding* b) { OnBuildingBuilt(b); });
    _state = EventRepository::GameProcessStateChanged().Add(
        [this](GameProcessStateEnum s) { OnGameProcessStateChanged(s); });
    _tap = Engine::Button::AnyClick().Add([this](Engine::Button&) { Cue(tap, pitchJitter); });
    _refused = BuildButton::DropRefused().Add([this] { Cue(forbiddenDrop, pitchJitter); });
}

void SoundCues::OnDestroy() {
    // The handlers capture this, so they must be gone before the object is; a later event would
    // otherwise call into a destroyed component.
    _built.Disconnect();
    _state.Disconnect();
    _tap.Disconnect();
    _refused.Disconnect();
}

void SoundCues::Cue(const std::shared_ptr<Engine::SoundClip>& clip, float jitter) {
    if (IsLive()) Engine::SoundSource::PlayClip(clip, 1, jitter);
}

// The opponent builds unseen under its clouds: only the player's buildings are heard.
void SoundCues::OnBuildingBuilt(BaseBuilding* building) {
    if (building && building->isPlayer) Cue(buildingPlaced, pitchJitter);
}

void SoundCues::OnGameProcessStateChanged(GameProcessStateEnum state) {
    // Played without jitter, so the win and the loss keep their pitch; other states make no sound.
    if (state == GameProcessStateEnum::Win) Cue(win, 0);
    if (state == GameProcessStateEnum::Lose) Cue(lose, 0);
}

} // namespace Game
