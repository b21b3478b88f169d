/*
 * Turns the stored count of wins into a pair of island templates and places both when the
 * component wakes. The count and the list position are kept apart: the count goes on growing with
 * each win, while the position says which pair this match plays. A win raises the count and saves
 * it, but leaves the islands and the pair in play as they are.
 */
#include "Game/Levels/LevelRepository.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Persistence/PreferenceStore.h"
#include "Engine/Random/Random.h"
#include "Game/GameEvents/EventRepository.h"
#include "Game/Islands/IslandPart.h"

namespace Game {

SKY_REGISTER_COMPONENT(LevelRepository);

// Static, so the count can be read without a repository in the scene.
int LevelRepository::GetIndex() {
    const int stored = Engine::PreferenceStore::Current().GetInt(key, 0);
    if (stored >= 0 && stored <= maxStoredIndex) return stored;
    // No player wins this many matches: the value is damaged, and counting on from it would overflow.
    Engine::Log::Format(
        "<color=red>LevelRepository: the stored {} {} is outside 0 to {}; playing the first level</color>", key, stored,
        maxStoredIndex);
    return 0;
}

void LevelRepository::Awake() {
    // Connected before the early return below, so a win is still counted and saved when the list
    // is empty.
    _stateChanged = EventRepository::GameProcessStateChanged().Add(
        [this](GameProcessStateEnum s) { OnGameProcessStateChanged(s); });
    _currentLevelIndex = GetIndex();
    const int count = int(levelPairs.size());
    if (count == 0) {
        // The scene check refuses such a scene; a hand-built one gets no islands rather than a crash.
        Engine::Log::Write("<color=red>LevelRepository: the level list is empty</color>", Engine::Severity::Error);
        return;
    }
    // The count serves as the position while it fits: with 5 pairs, counts 0 to 4 play in order
    // and 5 or more draws at random. The result indexes the list, so it must stay below count.
    _pairPosition = _currentLevelIndex >= 0 && _currentLevelIndex <= count - 1 ? _currentLevelIndex
                                                                               : Engine::Random::Range(0, count);
    _levelPair = levelPairs[size_t(_pairPosition)];
    SpawnIslands(_levelPair);
}

void LevelRepository::OnDestroy() { _stateChanged.Disconnect(); }

void LevelRepository::SpawnIslands(const Game::LevelPair& pair) {
    SpanIsland(pair.playerIsland.Get(), playerIslandPosition, true);
    SpanIsland(pair.enemyIsland.Get(), enemyIslandPosition, false);
}

// Returns null for a missing template; the other island of the pair is still placed.
Engine::SceneObject* LevelRepository::SpanIsland(const Engine::SceneObject* island, glm::vec3 position, bool isPlayer) {
    if (!island) {
        Engine::Log::Error("<color=red>LevelRepository: level {} has no {} island</color>", _pairPosition + 1,
                           isPlayer ? "player" : "enemy");
        return nullptr;
    }
    Engine::SceneObject* instance = Engine::Instantiate(*island, position, glm::quat(1, 0, 0, 0), parent.Get());
    auto* part = instance->GetComponent<IslandPart>();
    // The root is tried first, then its children. A template without an IslandPart is placed all
    // the same, only without being told whose it is.
    if (!part) part = instance->GetComponentInChildren<IslandPart>(true);
    if (part) part->ApplyPlayerState(isPlayer);
    return instance;
}

void LevelRepository::OnGameProcessStateChanged(GameProcessStateEnum state) {
    if (state != GameProcessStateEnum::Win) return;
    // Counts on from the wins, not from the position played: a win at count 7 stores 8, whichever
    // pair was drawn.
    ++_currentLevelIndex;
    auto& prefs = Engine::PreferenceStore::Current();
    prefs.SetInt(key, _currentLevelIndex);
    prefs.Save();
}

} // namespace Game
