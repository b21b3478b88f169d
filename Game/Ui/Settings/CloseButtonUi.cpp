/*
 * Registers CloseButtonUi with the engine; its click handling is inherited from PanelButtonUi.
 */
#include "Game/Ui/Settings/CloseButtonUi.h"
#include "Engine/Core/ComponentRegistry.h"

namespace Game {

SKY_REGISTER_COMPONENT(CloseButtonUi);

} // namespace Game
