/*
 * Loads the vibration switch on waking and writes each flip through; IsVibration answers from the
 * copy in memory, Stored from the preferences.
 */
#include "Game/Settings/VibrationSetting.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Game/Settings/StoredSwitch.h"

namespace Game {

SKY_REGISTER_COMPONENT(VibrationSetting);

bool VibrationSetting::Stored() { return StoredSwitch::Read(key); }

void VibrationSetting::Awake() { _isVibration = Stored(); }

void VibrationSetting::SetVibrationState() {
    _isVibration = !_isVibration;
    StoredSwitch::Write(key, _isVibration);
}

} // namespace Game
