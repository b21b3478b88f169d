/*
 * Walks the scene's object trees and passes the first thing a match cannot do without to the
 * reader's Fail, which throws. Check first counts the components that must exist, then looks
 * inside those it found, then at the two sides and the names of the top-level objects. Because a
 * failure ends the check, later steps can rely on what earlier ones established.
 */
#include "App/MatchSceneCheck.h"
#include "Engine/Assets/AssetReader.h"
#include "Game/Characters/BaseResources.h"
#include "Game/Enemy/EnemySearcher.h"
#include "Game/Enemy/EnemyShooter.h"
#include "Game/Fogs/FogInit.h"
#include "Game/Fogs/VisibleArea.h"
#include "Game/Games/GameProcess.h"
#include "Game/Inventory/PlayerBuildingInventory.h"
#include "Game/Islands/IslandBuildings.h"
#include "Game/Levels/LevelRepository.h"
#include "Game/Ui/UiState.h"
#include "Game/Weapons/PlayerShooter.h"
#include "Game/Weapons/RocketFlight.h"
#include <fmt/format.h>

namespace App {

namespace {
using Roots = std::vector<std::unique_ptr<Engine::SceneObject>>;

template <class T>
std::vector<T*> All(const Roots& roots) {
    // The pointers belong to the scene and last only as long as the roots do.
    std::vector<T*> out;
    for (auto& r : roots)
        for (T* c : r->GetComponentsInChildren<T>(true)) out.push_back(c);
    return out;
}

// A problem of one component's value, named as the loader names it: "Object/Path: Kind.field".
void Require(Engine::AssetReader& reader, bool ok, const Engine::Component& component, const std::string& field,
             const std::string& why) {
    // The path and field names are set only on failure. Nothing pops them afterwards, because Fail
    // throws.
    if (ok) return;
    reader.SetObjectPath(component.GetSceneObject().Path());
    reader.PushField(component.GetType()->name);
    reader.PushField(field);
    reader.Fail(why);
}

template <class T>
void ExactlyOne(const Roots& roots, const char* what, Engine::AssetReader& reader) {
    const size_t n = All<T>(roots).size();
    // None and several are refused alike; the count in the message tells which it was.
    if (n != 1) reader.Fail(fmt::format("needs exactly one {} ({}), found {}", T::StaticType()->name, what, n));
}

template <class Shooter>
void RocketTemplates(const Roots& roots, Engine::AssetReader& reader) {
    // The template is tested for null before its component is asked for. With no shooter in the
    // scene the loop passes silently, so ExactlyOne has to run first.
    for (auto* shooter : All<Shooter>(roots))
        Require(reader, shooter->bulletPrefab && shooter->bulletPrefab->template GetComponent<Game::RocketFlight>(),
                *shooter, "bulletPrefab", "needs a rocket template with a RocketFlight");
}

void Levels(const Game::LevelRepository& levels, Engine::AssetReader& reader) {
    Require(reader, !levels.levelPairs.empty(), levels, "levelPairs", "the level list is empty");
    for (size_t i = 0; i < levels.levelPairs.size(); ++i) {
        const auto& pair = levels.levelPairs[i];
        // The index becomes part of the field name, so a missing island in the third pair is
        // reported at levelPairs[2].
        Require(reader, pair.playerIsland && pair.enemyIsland, levels, fmt::format("levelPairs[{}]", i),
                "both islands must be set");
    }
}
} // namespace

void MatchSceneCheck::Check(const Roots& roots, Engine::AssetReader& reader) {
    using namespace Game;
    ExactlyOne<GameProcess>(roots, "the match controller", reader);
    ExactlyOne<PlayerBuildingInventory>(roots, "the opening placement", reader);
    ExactlyOne<LevelRepository>(roots, "the level list", reader);
    ExactlyOne<UiState>(roots, "the panel switcher", reader);
    ExactlyOne<EnemySearcher>(roots, "the opponent's difficulty", reader);
    ExactlyOne<PlayerShooter>(roots, "the player's aim point", reader);
    ExactlyOne<EnemyShooter>(roots, "the opponent's fire", reader);
    RocketTemplates<PlayerShooter>(roots, reader);
    RocketTemplates<EnemyShooter>(roots, reader);
    // One is enough and several are allowed, unlike the components counted above.
    if (All<IslandBuildings>(roots).empty()) reader.Fail("needs an IslandBuildings (where the player builds)");
    for (auto* levels : All<LevelRepository>(roots)) Levels(*levels, reader);

    int sides[2] = {0, 0};
    // Index 1 is the player and 0 the opponent. Counting per side also catches two components on
    // the same side, where a plain total of two would look right.
    for (auto* r : All<BaseResources>(roots)) ++sides[r->isPlayer ? 1 : 0];
    if (sides[0] != 1 || sides[1] != 1)
        reader.Fail(fmt::format("needs one BaseResources per side, found {} for the player and {} for the opponent",
                                sides[1], sides[0]));
    for (const char* name : {"Buildings", FogInit::rootName, VisibleArea::rootName}) {
        bool found = false;
        // Only the roots themselves are compared, so an object of that name deeper in the tree
        // does not count. Two roots with the same name pass.
        for (auto& r : roots) found = found || r->Name() == name;
        if (!found) reader.Fail(fmt::format("needs a top-level object named \"{}\"", name));
    }
}

} // namespace App
