/*
 * Keeps one image in step with the player's flag: the repository supplies the first picture, and
 * the FlagChanged event carries the later ones.
 */
#include "Game/Flags/FlagButton.h"
#include "Engine/Core/Runtime.h"
#include "Game/Flags/FlagsRepository.h"
#include "Game/GameEvents/EventRepository.h"

namespace Game {

SKY_REGISTER_COMPONENT(FlagButton);

void FlagButton::Awake() {
    // The event reports only later changes, so the starting flag must be fetched here.
    if (auto* repository = Engine::FindObjectOfType<FlagsRepository>(); repository && flagView)
        flagView->SetPicture(repository->GetDeviceFlag());
    _flagChanged =
        EventRepository::FlagChanged().Add([this](std::shared_ptr<Engine::Picture> flag) { OnFlagChanged(flag); });
}

void FlagButton::OnDestroy() { _flagChanged.Disconnect(); }

void FlagButton::OnPointerClick(const Engine::PointerEventData&) {
    if (chooseFlagPanel) chooseFlagPanel->SetActive(true);
}

void FlagButton::OnFlagChanged(const std::shared_ptr<Engine::Picture>& flag) {
    if (flagView) flagView->SetPicture(flag);
}

} // namespace Game
