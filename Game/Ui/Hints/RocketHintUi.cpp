/*
 * Decides each frame whether the launcher arrow is on. The phase event only stores the phase;
 * Update hides the arrow in battle and follows WantsArrow in the build phase. In other phases the
 * arrow stays as it was.
 */
#include "Game/Ui/Hints/RocketHintUi.h"
#include "Engine/Animation/Animation.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Game/Buildings/PreviewBuildingTrigger.h"
#include "Game/Buildings/RocketBuilding.h"
#include "Game/GameEvents/EventRepository.h"
#include <algorithm>

namespace Game {

SKY_REGISTER_COMPONENT(RocketHintUi);

void RocketHintUi::Awake() {
    _stateChanged = EventRepository::GameProcessStateChanged().Add([this](GameProcessStateEnum s) { _state = s; });
}

void RocketHintUi::OnDestroy() { _stateChanged.Disconnect(); }

bool RocketHintUi::WantsArrow() const {
    auto launchers = Engine::FindObjectsOfType<RocketBuilding>();
    // An opponent's launcher is a RocketBuilding too, so the side has to be checked.
    if (std::any_of(launchers.begin(), launchers.end(), [](RocketBuilding* r) { return r->isPlayer; })) return false;
    auto previews = Engine::FindObjectsOfType<PreviewBuildingTrigger>();
    if (std::any_of(previews.begin(), previews.end(), [](PreviewBuildingTrigger* p) {
            // A substring match, so a copy whose name has something added still counts.
            return p->GetSceneObject().Name().find(launcherPreviewName) != std::string::npos;
        }))
        return false;
    // Having exactly the price is enough: 50 gears show the arrow for a price of 50.
    return resources && price && resources->Gear() >= price->Price();
}

void RocketHintUi::Update() {
    if (_state == GameProcessStateEnum::Battle) {
        if (IsShown()) Hide();
    } else if (_state == GameProcessStateEnum::Build) {
        // Show runs only on the change, so the animation is not told to play again every frame.
        if (!WantsArrow()) Hide();
        else if (!IsShown()) Show();
    }
}

void RocketHintUi::Show() {
    if (!Arrow) return;
    Arrow->SetEnabled(true);
    if (auto* animation = Arrow->GetComponent<Engine::Animation>()) animation->Play();
}

void RocketHintUi::Hide() {
    if (!Arrow) return;
    Arrow->SetEnabled(false);
    if (auto* animation = Arrow->GetComponent<Engine::Animation>()) animation->Stop();
}

} // namespace Game
