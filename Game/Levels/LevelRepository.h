#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Game/GameEvents/GameProcessStateEnum.h"
#include "Game/Levels/LevelPair.h"
#include <glm/glm.hpp>
#include <vector>

namespace Game {

// The level list: plays the level after the last one won (a random one past the end), places
// both islands and stores the progress when a match is won.
class LevelRepository : public Engine::Behaviour {
    SKY_COMPONENT(LevelRepository, Engine::Behaviour)
public:
    static constexpr const char* key = "level_index";
    // Above any number of matches a person can win; a stored index beyond it is damaged.
    static constexpr int maxStoredIndex = 1'000'000;

    Engine::Ref<Engine::SceneObject> parent;
    glm::vec3 playerIslandPosition{0};
    glm::vec3 enemyIslandPosition{0};
    std::vector<Game::LevelPair> levelPairs;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("parent", parent);
        v("playerIslandPosition", playerIslandPosition);
        v("enemyIslandPosition", enemyIslandPosition);
        v("levelPairs", levelPairs);
    }

    const Game::LevelPair& LevelPair() const { return _levelPair; }
    int CurrentLevelIndex() const { return _currentLevelIndex; }
    // The list position in play this match.
    int PairPosition() const { return _pairPosition; }

    static int GetIndex();
    void SpawnIslands(const Game::LevelPair& pair);
    Engine::SceneObject* SpanIsland(const Engine::SceneObject* island, glm::vec3 position, bool isPlayer);

    void Awake() override;
    void OnDestroy() override;
    void OnGameProcessStateChanged(GameProcessStateEnum state);

private:
    Game::LevelPair _levelPair;
    int _currentLevelIndex = 0;
    int _pairPosition = -1;
    Engine::Connection _stateChanged;
};

} // namespace Game
