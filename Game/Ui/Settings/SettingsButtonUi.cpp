#include "Game/Ui/Settings/SettingsButtonUi.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/SceneObject.h"

namespace Game {

SKY_REGISTER_COMPONENT(SettingsButtonUi);

void SettingsButtonUi::Awake() {
    _button = GetComponent<Engine::Button>();
    if (_button) _click = _button->onClick.Add([this] { OpenSettings(); });
}

void SettingsButtonUi::OnDestroy() { _click.Disconnect(); }

void SettingsButtonUi::OpenSettings() {
    if (settingsPanel) settingsPanel->SetActive(true);
}

} // namespace Game
