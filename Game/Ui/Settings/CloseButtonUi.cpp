#include "Game/Ui/Settings/CloseButtonUi.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/SceneObject.h"

namespace Game {

SKY_REGISTER_COMPONENT(CloseButtonUi);

void CloseButtonUi::Awake() {
    _button = GetComponent<Engine::Button>();
    if (_button) _click = _button->onClick.Add([this] { OpenSettings(); });
}

void CloseButtonUi::OnDestroy() { _click.Disconnect(); }

// Hiding the settings panel is what stores the nickname typed on it.
void CloseButtonUi::OpenSettings() {
    if (panel) panel->SetActive(false);
}

} // namespace Game
