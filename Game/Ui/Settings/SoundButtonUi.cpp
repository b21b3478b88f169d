/*
 * Registers SoundButtonUi with the engine; SwitchButtonUi does the click and colour work.
 */
#include "Game/Ui/Settings/SoundButtonUi.h"
#include "Engine/Core/ComponentRegistry.h"

namespace Game {

SKY_REGISTER_COMPONENT(SoundButtonUi);

} // namespace Game
