// The match scene as shipped: loaded from Assets/, played from Init to a win and reloaded.
#include "App/MatchSceneCheck.h"
#include "Engine/Assets/AssetError.h"
#include "Engine/Assets/AssetLibrary.h"
#include "Engine/Assets/AssetReader.h"
#include "Engine/Assets/SceneAsset.h"
#include "Engine/Assets/Template.h"
#include "Engine/Persistence/PreferenceStore.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Text.h"
#include "Engine/Ui/UiRect.h"
#include "Game/Animations/RocketsEmptyUi.h"
#include "Game/Buildings/BaseBuilding.h"
#include "Game/Buildings/HeadquartersBuilding.h"
#include "Game/Buildings/RocketBuilding.h"
#include "Game/Characters/BaseResources.h"
#include "Game/Enemy/EnemySearcher.h"
#include "Game/Enemy/EnemyShooter.h"
#include "Game/Fogs/FogInit.h"
#include "Game/Fogs/VisibleArea.h"
#include "Game/Inventory/PlayerBuildingInventory.h"
#include "Game/Islands/IslandBuildings.h"
#include "Game/Islands/IslandPart.h"
#include "Game/Levels/LevelRepository.h"
#include "Game/Ui/Panels/VsPanel.h"
#include "Game/Ui/UiState.h"
#include "Game/Weapons/PlayerShooter.h"
#include "Game/Weapons/RocketFlight.h"
#include "GameTestKit.h"
#include <functional>
#include <glm/geometric.hpp>
#include <tuple>

using namespace Game;
using S = GameProcessStateEnum;

namespace {

// Loads the shipped match scene from the source assets and checks that it is complete, that it
// plays through to the next level, and that parts of its display keep their rules. The playing
// tests load scene 0, step the phases by hand, place buildings through IslandBuildings and take
// them down by raising BuildingDestroyed and then destroying the object; the results are read from
// the phase, the preference and the objects under Canvas. The refusal test instead builds small
// scenes in memory and hands their roots straight to the start-up check, without running them.
class GameMatchScene : public GameTest::RuntimeFixture {
protected:
    GameMatchScene() {
        // The root is set before the library is asked for its scene list, and LoadSceneNow(0) in
        // the tests relies on that list.
        assets.SetRoot(SKYSALVO_SOURCE_ASSETS);
        runtime.SetSceneList(assets.SceneList());
    }
    // Gives a reference into the loaded template, not a copy, so it relies on the library keeping
    // the asset. Callers pass it on to be instantiated and leave it unchanged.
    const Engine::SceneObject& Prefab(const std::string& name) { return *assets.Load<Engine::Template>(name)->root; }
    // A hidden panel and a path that does not exist both give false, so the name must match the
    // scene's exactly.
    bool Shown(const std::string& panel) { return Engine::Find("Canvas/" + panel) != nullptr; }
    // A missing object and an object without a Text both give "(none)", so a failed expectation
    // prints something readable instead of dereferencing null.
    std::string TextOf(const std::string& path) {
        auto* o = Engine::Find("Canvas/" + path);
        return o && o->GetComponent<Engine::Text>() ? o->GetComponent<Engine::Text>()->text : "(none)";
    }
    // Which of a headquarters frame's icons are greyed out.
    std::vector<bool> Greyed(const std::string& frame) {
        // Entry 0 stands for "Headquarter 1". Greyness is judged by the name of the picture shown,
        // and nothing is checked for null, so call this only while the headquarters panel is
        // showing.
        std::vector<bool> out;
        for (int i = 1; i <= 3; ++i)
            out.push_back(Engine::Find("Canvas/Headquarter Panel/" + frame + "/Headquarter " + std::to_string(i))
                              ->GetComponent<Engine::Image>()
                              ->GetPicture()
                              ->name == "HeadquarterGray");
        return out;
    }
    // What the start-up check says of a scene, or "" when it can be played.
    std::string Refusal(const std::vector<std::unique_ptr<Engine::SceneObject>>& roots) {
        // The reader carries the file name that opens the refusal messages, which is why the
        // hand-built scenes are also reported as Scenes/Match.json.
        Engine::AssetReader reader(assets, "Scenes/Match.json", true);
        try {
            App::MatchSceneCheck::Check(roots, reader);
        } catch (const Engine::AssetError& e) {
            // Only an AssetError counts as a refusal; an exception of another type passes through
            // and fails the test.
            return e.what();
        }
        return "";
    }
    Engine::AssetLibrary& assets = runtime.Global<Engine::AssetLibrary>();
};

TEST_F(GameMatchScene, ShippedSceneHoldsWhatAMatchNeeds) {
    // The check runs on the asset's own roots, before the scene is loaded into the runtime. With
    // no scene listed, at(0) throws.
    auto scene = assets.Load<Engine::SceneAsset>(assets.SceneNames().at(0));
    EXPECT_EQ(Refusal(scene->roots), "");

    // Every level's opponent island offers at least eight slots, and sits in the world bounds.
    runtime.LoadSceneNow(0);
    auto* repo = Engine::FindObjectOfType<LevelRepository>();
    ASSERT_GE(repo->levelPairs.size(), 3u);
    // These are the islands the list refers to, for every level, and not just the pair placed for
    // the current one.
    for (auto& pair : repo->levelPairs) {
        auto* points = pair.enemyIsland->GetTransform().Find("Build Points");
        ASSERT_NE(points, nullptr) << pair.enemyIsland->Name();
        EXPECT_GE(points->ChildCount(), 8u) << pair.enemyIsland->Name();
        EXPECT_EQ(pair.enemyIsland->Layer(), 9);
        EXPECT_EQ(pair.playerIsland->Layer(), 9);
    }
    // The placed islands are looked at here: the player's is the first child and the opponent's
    // the second.
    auto* islands = Engine::Find("Islands");
    ASSERT_EQ(islands->ChildCount(), 2u);
    EXPECT_TRUE(islands->Child(0)->GetComponent<IslandPart>()->IsPlayer());
    EXPECT_FALSE(islands->Child(1)->GetComponent<IslandPart>()->IsPlayer());
}

// Both names on the versus card follow one rule: the same size, box and floor, shortened with an
// ellipsis rather than shrunk past the floor.
TEST_F(GameMatchScene, BothVersusNamesShortenAlike) {
    runtime.LoadSceneNow(0);
    Frames(1);
    // The load leaves the match at TapToPlay, so the phases are stepped in order up to the versus
    // card before its panel is looked up.
    for (S s : {S::WaitOpponent, S::Vs}) Phase().ApplyGameProcessState(s);
    auto* vs = Engine::FindObjectOfType<VsPanel>();
    ASSERT_NE(vs, nullptr);
    const Engine::Text &player = *vs->playerNickname, &enemy = *vs->enemyNickname;
    // Gathers the settings that decide how a name is fitted into one tuple, so a single comparison
    // covers them all. A new setting that affects fitting has to be added here to be compared.
    auto rule = [](const Engine::Text& t) {
        auto* rect = t.GetSceneObject().GetComponent<Engine::UiRect>();
        return std::tuple(t.fontSize, t.minFontSize, t.fitWidth, t.fitBox, t.alignment, rect->sizeDelta);
    };
    EXPECT_EQ(rule(player), rule(enemy));
    EXPECT_GT(player.minFontSize, 0) << "a long name would shrink without a floor";
    // Asks for a floor of at least six tenths of the full size, multiplied out to avoid a
    // division: a size of 50 needs a floor of 30 or more.
    EXPECT_GE(player.minFontSize * 10, player.fontSize * 6) << "the floor is below a readable size";
}

// The scene is refused at its first missing piece, in the loader's words: file, object, field.
TEST_F(GameMatchScene, MissingPiecesAreNamed) {
    using Roots = std::vector<std::unique_ptr<Engine::SceneObject>>;
    // The vector owns the object. The returned pointer stays good while more pieces are added,
    // because growth moves the unique_ptr and not the object it holds.
    auto piece = [](Roots& roots, const std::string& name) {
        return roots.emplace_back(std::make_unique<Engine::SceneObject>(name)).get();
    };
    // One template serves both shooters in every case. It carries a RocketFlight, which the check
    // demands of a bulletPrefab.
    Engine::SceneObject& rocket = Template<RocketFlight>("Rocket");
    // All a match needs; each case takes one thing away.
    auto whole = [&](Roots& roots) {
        piece(roots, "Game")->AddComponent<GameProcess>();
        piece(roots, "Inventory")->AddComponent<PlayerBuildingInventory>();
        auto& pair = piece(roots, "Levels")->AddComponent<LevelRepository>()->levelPairs.emplace_back();
        // One object stands in for both islands, which is enough because the check is satisfied
        // once both fields are set.
        pair.playerIsland = pair.enemyIsland = piece(roots, "Island");
        piece(roots, "Canvas")->AddComponent<UiState>();
        piece(roots, "Searcher")->AddComponent<EnemySearcher>();
        piece(roots, "Aim")->AddComponent<PlayerShooter>()->bulletPrefab = &rocket;
        piece(roots, "Enemy Shooter")->AddComponent<EnemyShooter>()->bulletPrefab = &rocket;
        piece(roots, "Builder")->AddComponent<IslandBuildings>();
        // The sides are told apart by isPlayer alone; the next one keeps the default and counts as
        // the opponent's.
        piece(roots, "Player Gears")->AddComponent<BaseResources>()->isPlayer = true;
        piece(roots, "Enemy Gears")->AddComponent<BaseResources>();
        for (const char* name : {"Buildings", FogInit::rootName, VisibleArea::rootName}) piece(roots, name);
    };
    // The cases dereference the result unchecked, so the names they ask for must be ones that
    // whole creates.
    auto named = [](Roots& roots, const std::string& name) {
        for (auto& r : roots)
            if (r->Name() == name) return r.get();
        // The cast gives both returns the same type; a bare nullptr would make the lambda's return
        // type ambiguous and not compile.
        return static_cast<Engine::SceneObject*>(nullptr);
    };
    // Erasing the entry destroys the object with its components, so the check finds one piece
    // fewer, as in "found 0" for the controller.
    auto drop = [](Roots& roots, const std::string& name) {
        std::erase_if(roots, [&](auto& r) { return r->Name() == name; });
    };
    struct Case {
        const char* what;
        std::function<void(Roots&)> change;
        std::string message;
    };
    // The unchanged scene comes first and must be accepted; that shows each later refusal is due
    // to its one change. Messages leave out the file name, which the comparison below adds, and an
    // empty message means no refusal.
    const std::vector<Case> cases{
        {"whole", [](Roots&) {}, ""},
        {"no controller", [&](Roots& r) { drop(r, "Game"); },
         "needs exactly one GameProcess (the match controller), found 0"},
        {"two panel switchers", [&](Roots& r) { piece(r, "Canvas 2")->AddComponent<UiState>(); },
         "needs exactly one UiState (the panel switcher), found 2"},
        {"a shooter without its rocket",
         [&](Roots& r) { named(r, "Enemy Shooter")->GetComponent<EnemyShooter>()->bulletPrefab = nullptr; },
         "Enemy Shooter: EnemyShooter.bulletPrefab: needs a rocket template with a RocketFlight"},
        {"no levels", [&](Roots& r) { named(r, "Levels")->GetComponent<LevelRepository>()->levelPairs.clear(); },
         "Levels: LevelRepository.levelPairs: the level list is empty"},
        {"a level without its islands",
         [&](Roots& r) { named(r, "Levels")->GetComponent<LevelRepository>()->levelPairs[0].enemyIsland = nullptr; },
         "Levels: LevelRepository.levelPairs[0]: both islands must be set"},
        {"one side's gears", [&](Roots& r) { drop(r, "Enemy Gears"); },
         "needs one BaseResources per side, found 1 for the player and 0 for the opponent"},
        {"no fog root", [&](Roots& r) { drop(r, FogInit::rootName); },
         std::string("needs a top-level object named \"") + FogInit::rootName + "\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from new roots, so a piece removed or added by one does not carry over
        // to the next.
        Roots roots;
        whole(roots);
        c.change(roots);
        EXPECT_EQ(Refusal(roots), c.message.empty() ? "" : "Scenes/Match.json: " + c.message);
    }
}

TEST_F(GameMatchScene, FromInitToWinAndTheNextLevel) {
    auto& prefs = Engine::PreferenceStore::Current();
    // Stored before the load because the repository picks its level from it. Index 0 is displayed
    // as "LEVEL 1".
    prefs.SetInt(LevelRepository::key, 0);
    runtime.LoadSceneNow(0);
    Frames(1);
    EXPECT_EQ(PhaseLines(), std::vector<std::string>{"<color>GameProcess: TapToPlay</color>"});
    EXPECT_TRUE(Shown("Tap To Play Panel"));
    EXPECT_FALSE(Shown("Resources Panel"));
    EXPECT_EQ(TextOf("Tap To Play Panel/Level"), "LEVEL 1");

    // Created after the load has already reached TapToPlay, so its list begins with WaitOpponent.
    GameTest::PhaseRecorder rec;
    for (S s : {S::WaitOpponent, S::Vs, S::Init}) Phase().ApplyGameProcessState(s);
    EXPECT_TRUE(Shown("Init Panel"));
    EXPECT_TRUE(Shown("Resources Panel"));

    // The opening placement, announced through the island's placement call.
    auto* place = Engine::FindObjectOfType<IslandBuildings>();
    auto* inventory = Engine::FindObjectOfType<PlayerBuildingInventory>();
    // Headquarters stand at x = -1, 0, 1 and so on, as many as the shipped inventory asks for.
    // With all of them placed the phase is still Init; the launcher that follows completes the
    // opening and starts the battle.
    for (int i = 0; i < inventory->initHeadquartersCount; ++i)
        place->ApplyBuilding(Prefab("Headquarters"), true, {-1.0f + i, 0, -7.5f});
    EXPECT_EQ(Phase().CurrentGameProcessState(), S::Init);
    place->ApplyBuilding(Prefab("Launcher"), true, {0, 0, -8.5f});
    EXPECT_EQ(Phase().CurrentGameProcessState(), S::Battle);
    EXPECT_TRUE(Shown("Battle Panel"));
    EXPECT_TRUE(Shown("Headquarter Panel"));
    EXPECT_EQ(TextOf("Resources Panel/Match Info/Label"), "LEVEL 1  \xc2\xb7  ROUND 1");
    // The round number goes up with each entry into Battle, so a single trip through Build turns
    // ROUND 1 into ROUND 2.
    Phase().ApplyGameProcessState(S::Build);
    Phase().ApplyGameProcessState(S::Battle);
    EXPECT_EQ(TextOf("Resources Panel/Match Info/Label"), "LEVEL 1  \xc2\xb7  ROUND 2");
    // It gives way to the reticle a moment into the battle.
    auto* info = Engine::Find("Canvas/Resources Panel/Match Info/Label")->GetComponent<Engine::Text>();
    EXPECT_TRUE(info->Enabled());
    // Waits by game time and not by a number of frames, so the result does not hang on the frame
    // length.
    for (double start = runtime.time.time; runtime.time.time < start + 3;) Frames(1);
    EXPECT_FALSE(info->Enabled());

    // Three opponent headquarters fall.
    auto* buildings = Engine::Find("Buildings");
    for (int i = 0; i < 3; ++i) {
        auto* hq = Engine::Instantiate(Prefab("Headquarters"), {-1.0f + i, 0, -1}, glm::quat(1, 0, 0, 0), buildings)
                       ->GetComponent<BaseBuilding>();
        // Instantiate, unlike ApplyBuilding, is not told a side, so it is set by hand before the
        // first frame runs on the building.
        hq->isPlayer = false;
        Frames(1);
        // Raised while the building still exists, since listeners are handed the pointer; the
        // object is destroyed only afterwards.
        EventRepository::BuildingDestroyed().Raise(hq, false);
        Engine::Destroy(&hq->GetSceneObject());
        // Looked at after the second loss, when two of three icons must be grey, because the third
        // loss ends the match.
        if (i == 1) { // the opponent's icons go grey, the player's stay
            EXPECT_EQ(Greyed("Frame"), (std::vector<bool>{true, true, false}));
            EXPECT_EQ(Greyed("Player Frame"), (std::vector<bool>{false, false, false}));
        }
    }
    // The closing Win was not applied by the test: it follows from the third loss. The same win
    // moves the stored index from 0 to 1.
    EXPECT_EQ(rec.seen, (std::vector<S>{S::WaitOpponent, S::Vs, S::Init, S::Battle, S::Build, S::Battle, S::Win}));
    EXPECT_EQ(prefs.GetInt(LevelRepository::key), 1);

    EXPECT_TRUE(Shown("Win Panel"));
    EXPECT_FALSE(Shown("Resources Panel"));

    // Kept only to be compared. After the reload it points to a controller that is gone and must
    // not be dereferenced.
    auto* oldController = Engine::FindObjectOfType<GameProcess>();
    double wonAt = runtime.time.time;
    while (runtime.time.time < wonAt + 3.7) Frames(1);
    // Pins the reload to a narrow window: the old controller is still there 3.7 seconds after the
    // win, and a new one has taken its place three frames later.
    EXPECT_EQ(Engine::FindObjectOfType<GameProcess>(), oldController);
    Frames(3);
    auto* next = Engine::FindObjectOfType<LevelRepository>();
    ASSERT_NE(Engine::FindObjectOfType<GameProcess>(), oldController);
    EXPECT_EQ(next->CurrentLevelIndex(), 1);
    // Index 1 lies inside the list, so the pair is fixed and no random draw is involved.
    EXPECT_EQ(next->LevelPair().playerIsland->Name(), next->levelPairs[1].playerIsland->Name());
    EXPECT_EQ(Phase().CurrentGameProcessState(), S::TapToPlay);
    EXPECT_EQ(Engine::FindObjectsOfType<BaseBuilding>().size(), 0u); // a fresh match
    EXPECT_EQ(TextOf("Tap To Play Panel/Level"), "LEVEL 2");
}

// Both sides' buildings leave the same wreck, so it must not wear either side's colour.
TEST_F(GameMatchScene, WrecksWearNeitherSidesColour) {
    // Only red, green and blue are compared, as the conversion to vec3 drops alpha. Two colours
    // that differ by 0.2 in one channel alone are 0.2 apart and would fail the 0.3 limit.
    const glm::vec4 sides[] = {assets.Load<Engine::Material>("PlayerTrim")->color,
                               assets.Load<Engine::Material>("OpponentTrim")->color};
    for (const char* kind : {"Headquarters", "Launcher", "GearFactory", "AbmBuilding"}) {
        const auto& wreck = Prefab(kind).GetComponent<BaseBuilding>()->destroyedBuilding;
        ASSERT_TRUE(wreck) << kind;
        for (auto* renderer : wreck->GetComponentsInChildren<Engine::MeshRenderer>(true))
            for (auto& material : renderer->Materials())
                for (const glm::vec4& side : sides)
                    EXPECT_GT(glm::distance(glm::vec3(material->color), glm::vec3(side)), 0.3f)
                        << kind << ": " << renderer->GetSceneObject().Name();
    }
}

TEST_F(GameMatchScene, NoLauncherWarningFromTheFirstBattleAndNotOverTheLosePanel) {
    runtime.LoadSceneNow(0);
    Frames(1);
    for (S s : {S::WaitOpponent, S::Vs, S::Init}) Phase().ApplyGameProcessState(s);
    auto* place = Engine::FindObjectOfType<IslandBuildings>();
    auto* inventory = Engine::FindObjectOfType<PlayerBuildingInventory>();
    // Keeps the placed headquarters so that the end of the test can take down every one of them
    // and lose the match.
    std::vector<BaseBuilding*> mine;
    for (int i = 0; i < inventory->initHeadquartersCount; ++i)
        mine.push_back(place->ApplyBuilding(Prefab("Headquarters"), true, {-1.0f + i, 0, -7.5f}));
    auto* launcher = place->ApplyBuilding(Prefab("Launcher"), true, {0, 0, -8.5f});
    ASSERT_EQ(Phase().CurrentGameProcessState(), S::Battle);
    auto* warning = Engine::FindObjectOfType<RocketsEmptyUi>();
    ASSERT_NE(warning, nullptr);
    // The card is judged by ActiveInHierarchy, so it also counts as hidden when an object above it
    // is switched off.
    Engine::SceneObject& card = warning->animator->GetTransform().Find("Card")->GetSceneObject();
    Frames(2);
    EXPECT_FALSE(card.ActiveInHierarchy());

    // The only launcher falls in the first battle: the warning says so at once.
    EventRepository::BuildingDestroyed().Raise(launcher, true);
    Engine::Destroy(&launcher->GetSceneObject());
    Frames(2);
    EXPECT_TRUE(card.ActiveInHierarchy());

    // The launcher is still gone while these fall, so the reason for the warning remains; it is
    // the change to Lose that has to take the card away.
    for (BaseBuilding* hq : mine) {
        EventRepository::BuildingDestroyed().Raise(hq, true);
        Engine::Destroy(&hq->GetSceneObject());
    }
    Frames(2);
    // Asserted first, because a hidden card proves the rule only if the match has really been
    // lost.
    ASSERT_EQ(Phase().CurrentGameProcessState(), S::Lose);
    EXPECT_FALSE(card.ActiveInHierarchy());
}

} // namespace
