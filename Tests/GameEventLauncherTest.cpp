// The launcher that fires on the weapon-reloaded event, and the timer that follows its side's rocket.
#include "Engine/Core/Transform.h"
#include "Game/Buildings/AbmBuilding.h"
#include "Game/Buildings/RocketBuilding.h"
#include "Game/Characters/BaseResources.h"
#include "Game/Enemy/EnemyAim.h"
#include "Game/Enemy/EnemySearcher.h"
#include "Game/Weapons/RocketFlight.h"
#include "Game/Weapons/WeaponShooter.h"
#include "Game/Weapons/WeaponTargetOwner.h"
#include "Game/Weapons/WeaponTimer.h"
#include "GameTestKit.h"

using namespace Game;
using S = GameProcessStateEnum;

namespace {

// Fires a launcher by raising repository events by hand and records each RocketStarted event in a
// shared list. The fixture supplies the target marker and the rocket template, and a helper builds
// resources, shooter and timer around them. The tests then raise OnWeaponReloaded with a side and
// read the recorded launches, the stock and the timer. The launcher must exist and have run one
// frame before an event is raised, because its shooter takes its side and target on starting.
class EventLauncher : public GameTest::RuntimeFixture {
protected:
    EventLauncher() {
        Object("Game")->AddComponent<GameProcess>();
        auto* marker = Object("Player Target");
        marker->GetTransform().SetPosition({0, 0, -7});
        Add<WeaponTargetOwner>(marker, [](WeaponTargetOwner& t) { t.isPlayer = true; });
        rocket = &Template<RocketFlight>("Rocket");
        // The target's position is stored by value at the moment of launch, so a marker that moves
        // afterwards does not alter the record.
        started = EventRepository::RocketStarted().Add([this](RocketFlight* r, Engine::Transform* t, bool side) {
            launches.push_back({r, t->Position(), side});
        });
    }

    // A launcher building of `isPlayer` with an event-driven shooter and its timer.
    WeaponShooter* Launcher(bool isPlayer, glm::vec3 at, int rockets) {
        auto* res = Add<BaseResources>(Object("Resources"), [&](BaseResources& r) { r.isPlayer = isPlayer; });
        res->AddRockets(rockets);
        auto* o = Object("Launcher");
        o->GetTransform().SetPosition(at);
        // The barrel gets no position of its own and so stands where the launcher stands: a
        // launcher at (1, 0, -6) is expected to put its rocket exactly there.
        auto* barrel = Object("Barrel", o);
        // Kept inactive until prefab, barrel and resources are all set, so no component starts
        // half configured.
        o->SetActive(false);
        o->AddComponent<RocketBuilding>()->isPlayer = isPlayer;
        auto* shooter = o->AddComponent<WeaponShooter>();
        shooter->bulletPrefab = rocket;
        shooter->barrel = barrel;
        shooter->resources = res;
        o->AddComponent<WeaponTimer>();
        o->SetActive(true);
        Frames(1); // the shooter takes its side and target when it starts
        return shooter;
    }

    struct Launch {
        RocketFlight* rocket;
        glm::vec3 target;
        bool side;
    };
    Engine::SceneObject* rocket;
    std::vector<Launch> launches;
    Engine::Connection started;
};

TEST_F(EventLauncher, FiresOnlyForItsSideAndOnlyWithARocketInHand) {
    WeaponShooter* shooter = Launcher(true, {1, 0, -6}, 1);
    EventRepository::OnWeaponReloaded().Raise(false);
    EXPECT_TRUE(launches.empty());
    EventRepository::OnWeaponReloaded().Raise(true);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].target, glm::vec3(0, 0, -7));
    EXPECT_TRUE(launches[0].side);
    EXPECT_EQ(launches[0].rocket->GetTransform().Position(), glm::vec3(1, 0, -6));
    EXPECT_EQ(shooter->resources->Rockets(), 0);
    EventRepository::OnWeaponReloaded().Raise(true);
    EXPECT_EQ(launches.size(), 1u) << "no rocket left";

    // Disabled, it no longer listens.
    shooter->resources->AddRockets(1);
    // The stock was refilled first, so an empty stock cannot be what keeps the disabled shooter
    // silent.
    shooter->SetEnabled(false);
    EventRepository::OnWeaponReloaded().Raise(true);
    EXPECT_EQ(launches.size(), 1u);
}

TEST_F(EventLauncher, TheOpponentsShooterAimsAndHandsItsRocketToThePlayersDefence) {
    auto* searcherObject = Object("Enemy Shooter");
    auto* searcher = Add<EnemySearcher>(searcherObject, [](EnemySearcher& s) { s.easySettings.Chance = -1; });
    auto* aim = Add<EnemyAim>(Object("Enemy Aim"), [&](EnemyAim& a) { a.enemySearcher = searcher; });
    WeaponShooter* shooter = Launcher(false, {2, 0, 0}, 2);
    shooter->aim = aim;
    // Near the barrel, far from the target: only the proximity path can spend its charge.
    auto* abmObject = Object("Abm");
    // Half a unit from the barrel at (2, 0, 0), which is inside the radius of 1 set below.
    abmObject->GetTransform().SetPosition({2, 0, 0.5f});
    auto* abm = Add<AbmBuilding>(abmObject, [](AbmBuilding& a) {
        a.isPlayer = true;
        a.radius = 1;
    });
    Phase().ApplyGameProcessState(S::Battle);
    // Read before the shot, so that the later 0 proves a charge was spent and not merely missing.
    EXPECT_EQ(abm->CurrentCharge(), 1);

    EventRepository::OnWeaponReloaded().Raise(false);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_FALSE(launches[0].side);
    glm::vec3 aimed = aim->GetTransform().Position();
    EXPECT_TRUE(aimed.z >= EnemySearcher::fallbackNearZ && aimed.z <= EnemySearcher::fallbackFarZ)
        << "the marker moved to the opponent's choice";
    Frames(1);
    EXPECT_EQ(abm->CurrentCharge(), 0);
    EXPECT_FALSE(launches[0].rocket->isTarget) << "the proximity path leaves the rocket alone";
}

TEST_F(EventLauncher, TheTimerFollowsTheLaterRocketOfItsSide) {
    WeaponShooter* shooter = Launcher(true, {1, 0, -6}, 3);
    auto* timer = shooter->GetComponent<WeaponTimer>();
    // Two of the three rockets go up, and launches[1] is the later one that the timer should hold.
    EventRepository::OnWeaponReloaded().Raise(true);
    EventRepository::OnWeaponReloaded().Raise(true);
    ASSERT_EQ(launches.size(), 2u);
    // A rocket of the other side is not its business.
    auto* theirs = Object("Their Rocket")->AddComponent<RocketFlight>();
    EventRepository::RocketStarted().Raise(theirs, &shooter->GetTransform(), false);
    EXPECT_EQ(timer->TrackedRocket(), launches[1].rocket);
    // Finishing the earlier rocket must not clear the timer; finishing the tracked one does.
    EventRepository::RocketFinished().Raise(launches[0].rocket);
    EXPECT_TRUE(timer->IsRocket());
    EventRepository::RocketFinished().Raise(launches[1].rocket);
    EXPECT_FALSE(timer->IsRocket());
    EXPECT_EQ(timer->TrackedRocket(), nullptr);
}

} // namespace
