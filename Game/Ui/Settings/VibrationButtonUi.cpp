/*
 * Registers VibrationButtonUi with the engine; SwitchButtonUi does the click and colour work.
 */
#include "Game/Ui/Settings/VibrationButtonUi.h"
#include "Engine/Core/ComponentRegistry.h"

namespace Game {

SKY_REGISTER_COMPONENT(VibrationButtonUi);

} // namespace Game
