/*
 * Turns a click into one SetActive call, asking the virtual Panel() and Shows() afresh each time.
 */
#include "Game/Ui/Settings/PanelButtonUi.h"
#include "Engine/Core/SceneObject.h"

namespace Game {

void PanelButtonUi::Awake() {
    _button = GetComponent<Engine::Button>();
    if (_button) _click = _button->onClick.Add([this] { OpenSettings(); });
}

// The handler captures `this`, so the connection must not outlive the component.
void PanelButtonUi::OnDestroy() { _click.Disconnect(); }

void PanelButtonUi::OpenSettings() {
    if (Engine::SceneObject* panel = Panel()) panel->SetActive(Shows());
}

} // namespace Game
