#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Render/Picture.h"
#include <memory>
#include <string>
#include <vector>

namespace Game {

// The flag pictures and the rules for the player's flag and the opponent's.
class FlagsRepository : public Engine::Behaviour {
    SKY_COMPONENT(FlagsRepository, Engine::Behaviour)
public:
    static constexpr const char* flagNameKey = "flag_name";
    static constexpr const char* flagIndexKey = "flag_index";

    // By system language: language n stands at n - 1; the last entry is the unrecognised one.
    std::vector<std::shared_ptr<Engine::Picture>> flags;
    // Every flag, for random opponents and the lookup of a stored choice.
    std::vector<std::shared_ptr<Engine::Picture>> allFags;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("flags", flags);
        v("allFags", allFags);
    }

    // The stored choice when it still names a flag, else the flag of the device language.
    std::shared_ptr<Engine::Picture> GetDeviceFlag() const;
    void ApplyFlag(const std::string& flagName);
    std::shared_ptr<Engine::Picture> GetRandomFlag() const;

private:
    std::shared_ptr<Engine::Picture> FindByName(const std::string& name) const;
    std::shared_ptr<Engine::Picture> LanguageFlag() const;
};

} // namespace Game
