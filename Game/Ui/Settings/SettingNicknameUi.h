#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Ui/InputField.h"
#include <string>

namespace Game {

// The nickname field of the settings panel: filled when shown, remembered when hidden.
class SettingNicknameUi : public Engine::Behaviour {
    SKY_COMPONENT(SettingNicknameUi, Engine::Behaviour)
public:
    static constexpr const char* nicknameKey = "nickname";
    static constexpr const char* defaultNicknameKey = "nickname.default"; // "PLAYER" in English

    Engine::Ref<Engine::InputField> inputField;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("inputField", inputField);
    }

    // The name stored under "nickname", or the default before one is.
    static std::string Stored();
    static std::string DefaultNickname();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Game
