#include "Game/Ui/HideBuildingUi.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Ui/Canvas.h"
#include "Game/Buildings/BuildingPrice.h"
#include "Game/Characters/BaseResources.h"
#include "Game/Games/GameProcess.h"

namespace Game {

SKY_REGISTER_COMPONENT(HideBuildingUi);

void HideBuildingUi::Awake() {
    _originPos = GetTransform().Position();
    float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    _hidePos = _originPos - glm::vec3(0, hideDistance, 0) * scale;
    _gameProcess = Engine::FindObjectOfType<GameProcess>();
    _buildingPrice = GetComponent<BuildingPrice>();
}

void HideBuildingUi::OnEnable() { StartShow(); }

void HideBuildingUi::Update() {
    if (!_gameProcess || !resources || !_buildingPrice) return;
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
    if (_slide) StopRoutine(_slide);
    _slide = StartRoutine(hide ? HideProcess() : ShowProcess());
}

Engine::Routine HideBuildingUi::ShowProcess() { return SlideProcess(_originPos, false); }
Engine::Routine HideBuildingUi::HideProcess() { return SlideProcess(_hidePos, true); }

// Moves in a straight line until the target height is passed, then snaps onto the target.
Engine::Routine HideBuildingUi::SlideProcess(glm::vec3 target, bool hide) {
    Engine::Transform& t = GetTransform();
    while (hide ? t.Position().y > target.y : t.Position().y < target.y) {
        glm::vec3 from = t.Position();
        glm::vec3 delta = target - from;
        float step = speed * Engine::Runtime::Current().time.deltaTime;
        float length = glm::length(delta);
        t.SetPosition(length <= step || length == 0 ? target : from + delta / length * step);
        co_await Engine::WaitForFrame{};
    }
    t.SetPosition(target);
}

} // namespace Game
