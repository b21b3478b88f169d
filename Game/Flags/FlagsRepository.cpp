#include "Game/Flags/FlagsRepository.h"
#include "Engine/Device/Device.h"
#include "Engine/Persistence/PreferenceStore.h"
#include "Engine/Random/Random.h"
#include "Game/Flags/Nicknames.h"

namespace Game {

SKY_REGISTER_COMPONENT(FlagsRepository);

std::shared_ptr<Engine::Picture> FlagsRepository::GetDeviceFlag() const {
    std::string name = Engine::PreferenceStore::Current().GetString(flagNameKey);
    if (!Nicknames::IsBlank(name))
        if (auto chosen = FindByName(name)) return chosen;
    return LanguageFlag();
}

void FlagsRepository::ApplyFlag(const std::string& flagName) {
    auto& prefs = Engine::PreferenceStore::Current();
    prefs.SetString(flagNameKey, flagName);
    prefs.Save();
}

std::shared_ptr<Engine::Picture> FlagsRepository::GetRandomFlag() const {
    if (allFags.empty()) return nullptr;
    return Engine::Random::Pick(allFags);
}

std::shared_ptr<Engine::Picture> FlagsRepository::FindByName(const std::string& name) const {
    for (auto& flag : allFags)
        if (flag && flag->name == name) return flag;
    return nullptr;
}

// Afrikaans (language 0) and any position past a short list land outside `flags`: they get the
// last entry, the flag of an unrecognised language, rather than reading off the end.
std::shared_ptr<Engine::Picture> FlagsRepository::LanguageFlag() const {
    auto& prefs = Engine::PreferenceStore::Current();
    int position =
        prefs.HasKey(flagIndexKey) ? prefs.GetInt(flagIndexKey) : Engine::Device::Current().SystemLanguageNumber() - 1;
    if (flags.empty()) return nullptr;
    if (position < 0 || position >= int(flags.size())) return flags.back();
    return flags[size_t(position)];
}

} // namespace Game
