#include "Game/Settings/VibrationSetting.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Persistence/PreferenceStore.h"

namespace Game {

SKY_REGISTER_COMPONENT(VibrationSetting);

bool VibrationSetting::Stored() { return Engine::PreferenceStore::Current().GetInt(key, 1) != 0; }

void VibrationSetting::Awake() { _isVibration = Stored(); }

void VibrationSetting::SetVibrationState() {
    _isVibration = !_isVibration;
    auto& prefs = Engine::PreferenceStore::Current();
    prefs.SetInt(key, _isVibration ? 1 : 0);
    prefs.Save();
}

} // namespace Game
