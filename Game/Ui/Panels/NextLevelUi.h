#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Ui/Text.h"
#include "Game/Levels/LevelRepository.h"
#include <string>

namespace Game {

// The win panel's word on what comes next: the level the won match moved the player to.
class NextLevelUi : public Engine::Behaviour {
    SKY_COMPONENT(NextLevelUi, Engine::Behaviour)
public:
    Engine::Ref<LevelRepository> levels;
    Engine::Ref<Engine::Text> label;
    std::string key = "win.next_level"; // a text with "{level}"

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("levels", levels, Engine::Required);
        v("label", label, Engine::Required);
        v("key", key);
    }

    void OnEnable() override;
};

} // namespace Game
