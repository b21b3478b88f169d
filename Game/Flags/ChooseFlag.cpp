/*
 * Saves the tapped button's flag by its picture's name, announces the picture to listeners, then
 * closes the panel.
 */
#include "Game/Flags/ChooseFlag.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Ui/Image.h"
#include "Game/Flags/FlagsRepository.h"
#include "Game/GameEvents/EventRepository.h"

namespace Game {

SKY_REGISTER_COMPONENT(ChooseFlag);

void ChooseFlag::OnPointerClick(const Engine::PointerEventData&) { Choose(); }

void ChooseFlag::Choose() {
    auto* image = GetComponent<Engine::Image>();
    std::shared_ptr<Engine::Picture> flag = image ? image->GetPicture() : nullptr;
    if (!flag) return; // a button that was never filled has nothing to choose
    if (auto* repository = Engine::FindObjectOfType<FlagsRepository>()) repository->ApplyFlag(flag->name);
    EventRepository::FlagChanged().Raise(flag);
    Engine::SceneObject* panel = &GetSceneObject();
    // Starts at the button's own object; if there are fewer than four levels above it, panel ends
    // up null and nothing is closed.
    for (int i = 0; i < panelLevelsUp && panel; ++i) panel = panel->Parent();
    if (panel) panel->SetActive(false);
}

} // namespace Game
