#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Ui/Text.h"
#include <string>
#include <string_view>

namespace Game {

// Labels the level in play and its two island templates, for testers.
class IslandsUi : public Engine::Behaviour {
    SKY_COMPONENT(IslandsUi, Engine::Behaviour)
public:
    Engine::Ref<Engine::Text> enemyText;
    Engine::Ref<Engine::Text> playerText;
    Engine::Ref<Engine::Text> levelText;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("enemyText", enemyText);
        v("playerText", playerText);
        v("levelText", levelText);
    }

    // The template name without "Base Island " and then without " Variant".
    static std::string CleanName(std::string_view templateName);

    void Start() override;
};

} // namespace Game
