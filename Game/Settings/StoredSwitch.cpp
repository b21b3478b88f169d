/*
 * Reads and writes on/off preferences as integers; a stored number other than 0 reads as on.
 */
#include "Game/Settings/StoredSwitch.h"
#include "Engine/Persistence/PreferenceStore.h"

namespace Game {

bool StoredSwitch::Read(const char* key) { return Engine::PreferenceStore::Current().GetInt(key, 1) != 0; }

void StoredSwitch::Write(const char* key, bool on) {
    auto& prefs = Engine::PreferenceStore::Current();
    prefs.SetInt(key, on ? 1 : 0);
    prefs.Save();
}

} // namespace Game
