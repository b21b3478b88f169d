/*
 * Walks the scene's root objects and gathers a line of text for each thing a match would lack.
 * Problems runs the checks in turn and none stops the others, so one pass reports all that they
 * find. The helpers share no state: each reads the same roots, and those that report append to the
 * caller's list. The roots are only read.
 */
#include "Game/Games/MatchSceneCheck.h"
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

namespace Game {

namespace {
// Joins the matches under every root into one list. The pointers still belong to the roots, so the
// list must not outlive them.
template <class T>
std::vector<T*> All(const std::vector<std::unique_ptr<Engine::SceneObject>>& roots) {
    std::vector<T*> out;
    for (auto& r : roots)
        for (T* c : r->GetComponentsInChildren<T>(true)) out.push_back(c);
    return out;
}

template <class T>
void ExactlyOne(const std::vector<std::unique_ptr<Engine::SceneObject>>& roots, const char* what,
                std::vector<std::string>& problems) {
    // None and several are both problems, and the count in the message tells them apart.
    size_t n = All<T>(roots).size();
    if (n != 1) problems.push_back(fmt::format("needs exactly one {} ({}), found {}", T::StaticType()->name, what, n));
}

template <class Shooter>
void RocketTemplates(const std::vector<std::unique_ptr<Engine::SceneObject>>& roots,
                     std::vector<std::string>& problems) {
    // A missing shooter adds nothing here, since ExactlyOne already reports it. The null test
    // comes first because the template is followed right after it.
    for (auto* shooter : All<Shooter>(roots))
        if (!shooter->bulletPrefab || !shooter->bulletPrefab->template GetComponent<RocketFlight>())
            problems.push_back(fmt::format("{}.bulletPrefab: needs a rocket template with a RocketFlight",
                                           Shooter::StaticType()->name));
}

void CheckLevels(const LevelRepository& levels, std::vector<std::string>& problems) {
    if (levels.levelPairs.empty()) problems.push_back("LevelRepository.levelPairs: the level list is empty");
    for (size_t i = 0; i < levels.levelPairs.size(); ++i) {
        // The index in the message counts from 0, so a gap in the third pair is reported as
        // levelPairs[2].
        const auto& pair = levels.levelPairs[i];
        if (!pair.playerIsland || !pair.enemyIsland)
            problems.push_back(fmt::format("LevelRepository.levelPairs[{}]: both islands must be set", i));
    }
}
} // namespace

std::vector<std::string> MatchSceneCheck::Problems(const std::vector<std::unique_ptr<Engine::SceneObject>>& roots) {
    std::vector<std::string> problems;
    ExactlyOne<GameProcess>(roots, "the match controller", problems);
    ExactlyOne<PlayerBuildingInventory>(roots, "the opening placement", problems);
    ExactlyOne<LevelRepository>(roots, "the level list", problems);
    ExactlyOne<UiState>(roots, "the panel switcher", problems);
    ExactlyOne<EnemySearcher>(roots, "the opponent's difficulty", problems);
    ExactlyOne<PlayerShooter>(roots, "the player's aim point", problems);
    ExactlyOne<EnemyShooter>(roots, "the opponent's fire", problems);
    RocketTemplates<PlayerShooter>(roots, problems);
    RocketTemplates<EnemyShooter>(roots, problems);
    if (All<IslandBuildings>(roots).empty()) problems.push_back("needs an IslandBuildings (where the player builds)");
    // Runs for each repository found: with none, only the count above is reported, and with two,
    // both lists are checked.
    for (auto* levels : All<LevelRepository>(roots)) CheckLevels(*levels, problems);

    // Slot 1 counts the player and slot 0 the opponent. They are tested apart because a total
    // would hide a mix-up: two for the player and none for the opponent make 2 but still fail.
    int sides[2] = {0, 0};
    for (auto* r : All<BaseResources>(roots)) ++sides[r->isPlayer ? 1 : 0];
    if (sides[0] != 1 || sides[1] != 1)
        problems.push_back(fmt::format(
            "needs one BaseResources per side, found {} for the player and {} for the opponent", sides[1], sides[0]));
    // Only the roots' own names are compared, so an object of that name deeper in the scene does
    // not count.
    for (const char* name : {"Buildings", FogInit::rootName, VisibleArea::rootName}) {
        bool found = false;
        for (auto& r : roots) found = found || r->Name() == name;
        if (!found) problems.push_back(fmt::format("needs a top-level object named \"{}\"", name));
    }

    return problems;
}

} // namespace Game
