/*
 * Creates the buttons once at wake-up, as children of this object, and gives each its picture from
 * the flags list.
 */
#include "Game/Flags/FlagFiller.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Ui/Image.h"

namespace Game {

SKY_REGISTER_COMPONENT(FlagFiller);

void FlagFiller::Awake() {
    if (!flagButtonPrefab) return;
    for (auto& flag : flags) {
        Engine::SceneObject* button = Engine::Instantiate(*flagButtonPrefab, &GetSceneObject());
        if (auto* image = button->GetComponent<Engine::Image>()) image->SetPicture(flag);
    }
}

} // namespace Game
