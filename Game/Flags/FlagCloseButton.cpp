/*
 * Hides the panel on a tap; no flag is saved or announced.
 */
#include "Game/Flags/FlagCloseButton.h"

namespace Game {

SKY_REGISTER_COMPONENT(FlagCloseButton);

void FlagCloseButton::OnPointerClick(const Engine::PointerEventData&) {
    if (chooseFlagPanel) chooseFlagPanel->SetActive(false);
}

} // namespace Game
