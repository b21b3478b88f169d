// The level list and the islands it places.
#include "Engine/Persistence/PreferenceStore.h"
#include "Engine/Random/Random.h"
#include "Game/Islands/IslandPart.h"
#include "Game/Levels/LevelRepository.h"
#include "GameTestKit.h"
#include <climits>
#include <set>

using namespace Game;

namespace {

// Covers which pair of islands the stored preference index selects, how a match outcome moves that
// index, and how the chosen islands are placed and dressed. Each test writes the preference first,
// then calls Load, which empties the scene and builds one LevelRepository from pairs; a phase
// event raised afterwards reaches that repository, and the test reads the preference back. The
// preference is the state that passes from one load to the next, while the island templates are
// held outside the scene and so outlast each clearing.
class GameLevels : public GameTest::RuntimeFixture {
protected:
    GameLevels() {
        // Names count from 1 and indices from 0, so stored index 2 selects "Player 3". Both
        // islands of a pair share a number, which lets a test see that they were chosen together.
        for (int i = 1; i <= 3; ++i)
            pairs.push_back({Island("Player " + std::to_string(i)), Island("Enemy " + std::to_string(i))});
    }
    // root -> Body (the island part, with Clouds and Points) and root -> Rock (a second part).
    Engine::SceneObject* Island(const std::string& name) {
        auto& root = *templates.emplace_back(std::make_unique<Engine::SceneObject>(name));
        auto* body = root.AddChild(std::make_unique<Engine::SceneObject>("Body"));
        auto* part = body->AddComponent<IslandPart>();
        part->clouds = body->AddChild(std::make_unique<Engine::SceneObject>("Clouds"));
        part->buildPoints = body->AddChild(std::make_unique<Engine::SceneObject>("Points"));
        auto* rock = root.AddChild(std::make_unique<Engine::SceneObject>("Rock"));
        auto* second = rock->AddComponent<IslandPart>();
        // Set on the rock of both islands, so on an enemy island it disagrees with the island's
        // side. Code that dressed every part would turn it to false there, and the placement test
        // would notice.
        second->isPlayer = true;
        second->clouds = rock->AddChild(std::make_unique<Engine::SceneObject>("Rock Clouds"));
        return &root;
    }
    LevelRepository* Load() {
        // Pointers from an earlier Load must not be used after this. Without the clearing, several
        // repositories would share the scene when a test raises a win, and "Islands" would no
        // longer name one object.
        Scene().Clear();
        auto* parent = Object("Islands");
        return Add<LevelRepository>(Object("Levels"), [&](LevelRepository& l) {
            l.parent = parent;
            l.playerIslandPosition = {0, 0, -7};
            l.enemyIslandPosition = {0, 0, -1};
            l.levelPairs = pairs;
        });
    }
    std::string Played(const LevelRepository& l) const { return l.LevelPair().playerIsland->Name(); }
    Engine::PreferenceStore& Prefs() { return Engine::PreferenceStore::Current(); }

    std::vector<LevelPair> pairs;
};

TEST_F(GameLevels, StoredIndexChoosesThePair) {
    Prefs().DeleteKey(LevelRepository::key);
    auto* l = Load();
    EXPECT_EQ(l->CurrentLevelIndex(), 0);
    EXPECT_EQ(Played(*l), "Player 1");
    Prefs().SetInt(LevelRepository::key, 2);
    l = Load();
    EXPECT_EQ(Played(*l), "Player 3");
    EXPECT_EQ(l->CurrentLevelIndex(), 2);

    // Past the end: a fresh draw at every load, the stored value untouched.
    Prefs().SetInt(LevelRepository::key, 7);
    // If the three pairs are equally likely, 40 draws miss a given one with a chance of (2/3)^40,
    // about 1 in 11 million, so the count of three below is steady.
    std::set<std::string> drawn;
    for (int i = 0; i < 40; ++i) {
        l = Load();
        EXPECT_EQ(l->CurrentLevelIndex(), 7);
        drawn.insert(Played(*l));
        // "Player " has seven characters, so "Player 2" leaves "2" and the opponent must be "Enemy
        // 2": one draw serves both islands.
        EXPECT_EQ(l->LevelPair().enemyIsland->Name(), "Enemy " + Played(*l).substr(7));
    }
    EXPECT_EQ(drawn.size(), 3u);
    EXPECT_EQ(Prefs().GetInt(LevelRepository::key), 7);
}

TEST_F(GameLevels, WinAdvancesTheStoredIndexLossDoesNot) {
    // A win on the last pair stores 3, already past the end of the list, and 7 goes on to 8
    // instead of wrapping round.
    for (auto [stored, phase, after] : {std::tuple{0, GameProcessStateEnum::Lose, 0},
                                        {2, GameProcessStateEnum::Win, 3},
                                        {7, GameProcessStateEnum::Win, 8},
                                        {1, GameProcessStateEnum::Build, 1}}) {
        Prefs().SetInt(LevelRepository::key, stored);
        Load();
        EventRepository::GameProcessStateChanged().Raise(phase);
        EXPECT_EQ(Prefs().GetInt(LevelRepository::key), after) << stored;
    }
}

TEST_F(GameLevels, NextMatchPlaysWhatTheLastOneStored) {
    Prefs().SetInt(LevelRepository::key, 0);
    // From 0, the win stores 1, the loss keeps 1 and the second win stores 2, which is "Player 3".
    const std::pair<GameProcessStateEnum, const char*> matches[] = {{GameProcessStateEnum::Win, "Player 2"},
                                                                    {GameProcessStateEnum::Lose, "Player 2"},
                                                                    {GameProcessStateEnum::Win, "Player 3"}};
    EXPECT_EQ(Played(*Load()), "Player 1");
    for (auto [outcome, next] : matches) {
        EventRepository::GameProcessStateChanged().Raise(outcome);
        EXPECT_EQ(Played(*Load()), next);
    }
}

// A stored index no player could reach is damaged: the first level is played, said once, and a
// win stores 1 instead of counting on from it (INT_MAX + 1 would overflow).
TEST_F(GameLevels, StoredIndexOutsideItsRangeIsDamaged) {
    for (int stored : {-4, INT_MIN, LevelRepository::maxStoredIndex + 1, INT_MAX}) {
        SCOPED_TRACE(stored);
        Prefs().SetInt(LevelRepository::key, stored);
        // The log is emptied for each value, or the count of one message would include those of
        // earlier rounds.
        runtime.log.ClearCaptured();
        auto* l = Load();
        EXPECT_EQ(l->CurrentLevelIndex(), 0);
        EXPECT_EQ(Played(*l), "Player 1");
        ASSERT_EQ(runtime.log.Captured().size(), 1u);
        EXPECT_NE(runtime.log.Captured()[0].find(std::to_string(stored)), std::string::npos);
        EventRepository::GameProcessStateChanged().Raise(GameProcessStateEnum::Win);
        EXPECT_EQ(Prefs().GetInt(LevelRepository::key), 1);
    }
    // The limit itself still counts as a valid index; the loop above showed that one more does
    // not.
    Prefs().SetInt(LevelRepository::key, LevelRepository::maxStoredIndex);
    EXPECT_EQ(Load()->CurrentLevelIndex(), LevelRepository::maxStoredIndex);
}

TEST_F(GameLevels, IslandsArePlacedAndOnlyTheFirstPartIsDressed) {
    Prefs().SetInt(LevelRepository::key, 0);
    Load();
    auto* islands = Engine::Find("Islands");
    ASSERT_EQ(islands->ChildCount(), 2u);
    auto* player = islands->Child(0);
    auto* enemy = islands->Child(1);
    EXPECT_EQ(player->GetTransform().Position(), glm::vec3(0, 0, -7));
    EXPECT_EQ(enemy->GetTransform().Position(), glm::vec3(0, 0, -1));
    // Body is added to the root before Rock, so index 0 is the island's main part and index 1 the
    // rock.
    auto parts = [](Engine::SceneObject* island) { return island->GetComponentsInChildren<IslandPart>(true); };
    ASSERT_EQ(parts(player).size(), 2u);
    EXPECT_TRUE(parts(player)[0]->IsPlayer());
    EXPECT_FALSE(parts(player)[0]->clouds->ActiveSelf());
    EXPECT_FALSE(parts(player)[0]->buildPoints->ActiveSelf());
    EXPECT_FALSE(parts(enemy)[0]->IsPlayer());
    EXPECT_TRUE(parts(enemy)[0]->clouds->ActiveSelf());
    EXPECT_TRUE(parts(enemy)[0]->buildPoints->ActiveSelf());
    // The second part keeps its authored side and cover.
    EXPECT_TRUE(parts(enemy)[1]->IsPlayer());
    EXPECT_TRUE(parts(enemy)[1]->clouds->ActiveSelf());
}

TEST_F(GameLevels, EmptyListPlacesNothingAndSaysSo) {
    // Must come before Load, which copies pairs into the repository.
    pairs.clear();
    auto* l = Load();
    EXPECT_EQ(l->PairPosition(), -1);
    EXPECT_EQ(Engine::Find("Islands")->ChildCount(), 0u);
    EXPECT_EQ(runtime.log.Captured(Engine::Severity::Error),
              std::vector<std::string>{"<color=red>LevelRepository: the level list is empty</color>"});
}

} // namespace
