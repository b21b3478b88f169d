#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Text.h"
#include "Game/GameEvents/GameProcessStateEnum.h"
#include "Game/Levels/LevelRepository.h"
#include <string>

namespace Game {

// Tells the player where they are: the level on the start screen, the level and the round
// during a match. Rounds are counted from the battles begun since the opening. In a battle the
// line gives way after `battleShowTime` seconds (when above 0), since the reticle reaches under it.
class MatchInfoUi : public Engine::Behaviour {
    SKY_COMPONENT(MatchInfoUi, Engine::Behaviour)
public:
    Engine::Ref<LevelRepository> levels;
    Engine::Ref<Engine::Text> label;
    Engine::Ref<Engine::Image> backing; // optional, shown and hidden with the line
    float battleShowTime = 0;
    std::string levelKey = "hud.level"; // texts with "{level}" and "{round}"
    std::string roundKey = "hud.round";

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("levels", levels, Engine::Required);
        v("label", label, Engine::Required);
        v("backing", backing);
        v("battleShowTime", battleShowTime);
        v("levelKey", levelKey);
        v("roundKey", roundKey);
    }

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override { Show(); }
    void Update() override;

    int Round() const { return _round; }
    std::string Line() const;

private:
    void OnPhase(GameProcessStateEnum state);
    void Show();

    uint64_t _shownFor = 0; // the language generation the line was written in
    bool _inBattle = false;
    double _battleStart = 0;
    int _round = 0;
    int _level = 0; // the level being played, kept through the win that moves the repository on
    Engine::Connection _phaseChanged;
};

} // namespace Game
