#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Ui/Text.h"
#include "Game/GameEvents/GameProcessStateEnum.h"
#include "Game/Levels/LevelRepository.h"
#include <string>

namespace Game {

// Tells the player where they are: the level on the start screen, the level and the round
// during a match. Rounds are counted from the battles begun since the opening.
class MatchInfoUi : public Engine::Behaviour {
    SKY_COMPONENT(MatchInfoUi, Engine::Behaviour)
public:
    Engine::Ref<LevelRepository> levels;
    Engine::Ref<Engine::Text> label;
    std::string levelWord = "LEVEL";
    std::string roundWord = "ROUND";

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("levels", levels, Engine::Required);
        v("label", label, Engine::Required);
        v("levelWord", levelWord);
        v("roundWord", roundWord);
    }

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override { Show(); }

    int Round() const { return _round; }
    std::string Line() const;

private:
    void OnPhase(GameProcessStateEnum state);
    void Show();

    int _round = 0;
    int _level = 0; // the level being played, kept through the win that moves the repository on
    Engine::Connection _phaseChanged;
};

} // namespace Game
