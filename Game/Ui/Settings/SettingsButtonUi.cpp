/*
 * Registers SettingsButtonUi with the engine; PanelButtonUi supplies the click handling.
 */
#include "Game/Ui/Settings/SettingsButtonUi.h"
#include "Engine/Core/ComponentRegistry.h"

namespace Game {

SKY_REGISTER_COMPONENT(SettingsButtonUi);

} // namespace Game
