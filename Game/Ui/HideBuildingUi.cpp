/*
 * Moves a button between its shown place and one hideDistance layout units lower. Enabling it
 * starts the slide up; Update starts the slide down in the Build phase once the player's gears no
 * longer cover the price. Both go through Slide, which keeps one routine running at a time. That
 * routine takes its target from OriginPos and HidePos, which first bring the stored positions up
 * to the current layout.
 */
#include "Game/Ui/HideBuildingUi.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/UiRect.h"
#include "Game/Buildings/BuildingPrice.h"
#include "Game/Characters/BaseResources.h"
#include "Game/Games/GameProcess.h"

namespace Game {

SKY_REGISTER_COMPONENT(HideBuildingUi);

// The position found here becomes the shown place, so the button must stand there when this runs.
void HideBuildingUi::Awake() {
    _originPos = GetTransform().Position();
    _hidePos = _originPos - glm::vec3(0, hideDistance, 0) * Scale();
    if (auto* rect = GetComponent<Engine::UiRect>()) _originAnchored = rect->AnchoredPosition();
    if (canvas) {
        _layoutScale = canvas->LayoutScale();
        _layoutSize = canvas->LayoutRect().size;
    }
    _gameProcess = Engine::FindObjectOfType<GameProcess>();
    _buildingPrice = GetComponent<BuildingPrice>();
}

float HideBuildingUi::Scale() const { return canvas ? canvas->LayoutScale() : 1.0f; }

// A new screen size moves the button's shown place (x included) and the slide distance.
void HideBuildingUi::FollowLayout() {
    auto* rect = GetComponent<Engine::UiRect>();
    if (!canvas || !rect) return;
    const float scale = canvas->LayoutScale();
    const glm::vec2 size = canvas->LayoutRect().size;
    if (scale == _layoutScale && size == _layoutSize) return;
    _layoutScale = scale;
    _layoutSize = size;
    // The button may be in mid-slide, so its distance from the shown anchor is added back. At
    // pixel height 100, 200 layout units below the anchor and at scale 0.5, the shown height is
    // 100 + 200 * 0.5 = 200.
    const glm::vec2 shown = rect->Position() + (_originAnchored - rect->AnchoredPosition()) * rect->Scale();
    _originPos = {shown.x, shown.y, GetTransform().Position().z};
    _hidePos = _originPos - glm::vec3(0, hideDistance, 0) * scale;
}

glm::vec3 HideBuildingUi::OriginPos() {
    FollowLayout();
    return _originPos;
}

glm::vec3 HideBuildingUi::HidePos() {
    FollowLayout();
    return _hidePos;
}

void HideBuildingUi::OnEnable() { StartShow(); }

void HideBuildingUi::Update() {
    if (!_gameProcess || !resources || !_buildingPrice) return;
    // Stays true for as long as gears are short, so StartHide is called on each such frame. The
    // slide keeps no progress of its own and goes on from where the button stands.
    if (_gameProcess->GameProcessState().CurrentGameProcessState() == GameProcessStateEnum::Build &&
        resources->IsPlayer() && resources->Gear() < _buildingPrice->Price())
        StartHide();
}

void HideBuildingUi::StartShow() { Slide(false); }

void HideBuildingUi::StartHide() {
    if (dragTutorial) dragTutorial->SetActive(false);
    Slide(true);
}

void HideBuildingUi::Slide(bool hide) {
    if (!IsLive()) return;
    // Both slides write the same position; left running, the old one would pull against the new.
    if (_slide) StopRoutine(_slide);
    _slide = StartRoutine(hide ? HideProcess() : ShowProcess());
}

Engine::Routine HideBuildingUi::ShowProcess() { return SlideProcess(false); }
Engine::Routine HideBuildingUi::HideProcess() { return SlideProcess(true); }

// Moves in a straight line until the target height is passed, then snaps onto the target. The
// target is read at every step, so a screen change during a slide ends it at the new place.
Engine::Routine HideBuildingUi::SlideProcess(bool hide) {
    Engine::Transform& t = GetTransform();
    // Only the height decides whether to move: a button already at or past the target height goes
    // straight to the final snap.
    for (glm::vec3 target = hide ? HidePos() : OriginPos();
         hide ? t.Position().y > target.y : t.Position().y < target.y; target = hide ? HidePos() : OriginPos()) {
        glm::vec3 from = t.Position();
        glm::vec3 delta = target - from;
        float step = speed * Engine::Runtime::Current().time.deltaTime;
        float length = glm::length(delta);
        // A step that would overshoot lands on the target: with 3 pixels left and a step of 5 it
        // moves 3. The zero test keeps an empty distance out of the division.
        t.SetPosition(length <= step || length == 0 ? target : from + delta / length * step);
        co_await Engine::WaitForFrame{};
    }
    t.SetPosition(hide ? HidePos() : OriginPos());
}

} // namespace Game
