// The opponent's construction: opening placement, purchase choice, the purchase loop, the reveal.
#include "Engine/Random/Random.h"
#include "Engine/Render/MeshRenderer.h"
#include "Game/Buildings/AbmBuilding.h"
#include "Game/Buildings/BuildingPrice.h"
#include "Game/Buildings/EnemyBuildingVisibleState.h"
#include "Game/Buildings/FactoryBuilding.h"
#include "Game/Buildings/HeadquartersBuilding.h"
#include "Game/Buildings/RocketBuilding.h"
#include "Game/Characters/BaseResources.h"
#include "Game/Enemy/BuildingPoint.h"
#include "Game/Enemy/EnemyBuildSystem.h"
#include "Game/Enemy/EnemySettings.h"
#include "GameTestKit.h"
#include <map>
#include <set>

using namespace Game;
using S = GameProcessStateEnum;

namespace {

// Checks how the opponent places its opening buildings, chooses and pays for later ones, and keeps
// them hidden until they are revealed. The fixture prepares one template per building kind, free
// points to build on, and a controller whose settings, price tags and gears work together. The
// Init and Build phases drive placement and purchases, or a test calls the choice and the loop
// directly. Points remember whether they are taken and whether their building was seen, which
// links the placement tests to the reveal tests.
class EnemyConstruction : public GameTest::RuntimeFixture {
protected:
    EnemyConstruction() {
        // Placed buildings become children of this object, as the opening test checks.
        Object("Buildings");
        hq = &Kind<HeadquartersBuilding>("Headquarters");
        rocket = &Kind<RocketBuilding>("Launcher");
        factory = &Kind<FactoryBuilding>("Factory");
        abm = &Kind<AbmBuilding>("Abm");
    }

    template <class T>
    Engine::SceneObject& Kind(const std::string& name) {
        Engine::SceneObject& t = Template<T>(name);
        auto* body = t.AddChild(std::make_unique<Engine::SceneObject>("Body"));
        auto* renderer = body->AddComponent<Engine::MeshRenderer>();
        // The state switches this renderer on and off, so the reveal tests can read visibility
        // from both the state and the mesh.
        t.AddComponent<EnemyBuildingVisibleState>()->meshRenderer = renderer;
        return t;
    }

    void Points(int n, bool isPlayer = false) {
        for (int i = 0; i < n; ++i)
            Add<BuildingPoint>(Object("Point " + std::to_string(i)), [&](BuildingPoint& p) {
                p.isPlayer = isPlayer;
                // Points of one call differ in x, so a building's position tells which point it
                // stands on.
                p.GetTransform().SetPosition({float(i), 0, 5});
            });
    }

    // The opponent's controller, with prices of 10 for every kind.
    void Controller(EnemyBuildSettings weights, int price = 10) {
        auto* o = Object("Enemy");
        // Everything below is wired while the object is inactive, so the components find their
        // prices, prefabs and weights in place when it is switched on.
        o->SetActive(false);
        resources = o->AddComponent<BaseResources>();
        auto tag = [&](const char* name) {
            auto* t = Object(name, o)->AddComponent<BuildingPrice>();
            t->price = price;
            // The three tags share the opponent's one stock, so a purchase of one kind lowers what
            // is left for the others.
            t->baseResources = resources;
            return t;
        };
        settings = o->AddComponent<EnemySettings>();
        // The first weight is the launcher's: {2, 1, 1} gives it half of the draws and the other
        // two kinds a quarter each.
        settings->buildSettings = weights;
        settings->rocketPrefab = rocket;
        settings->factoryPrefab = factory;
        settings->abmPrefab = abm;
        settings->rocketPrice = tag("Launcher Price");
        settings->factoryPrice = tag("Factory Price");
        settings->abmPrice = tag("Abm Price");
        system = o->AddComponent<EnemyBuildSystem>();
        system->headquartersBuildingPrefab = hq;
        system->rocketBuildingPrefab = rocket;
        system->enemySettings = settings;
        o->SetActive(true);
        Frames(1);
    }

    template <class T>
    int Count() {
        int n = 0;
        // Counts the opponent's buildings and leaves out the player's.
        for (auto* b : Engine::FindObjectsOfType<T>()) n += !b->isPlayer;
        return n;
    }
    // An opponent launcher already standing, so no launcher is forced.
    void StandingLauncher() {
        auto* p = Add<BuildingPoint>(Object("Launcher Point"), [](BuildingPoint& p) { p.isPlayer = false; });
        // Placing straight on a point spends no gears, and the point counts as taken, so it adds
        // nothing to the free points a test sets up.
        p->ApplyBuilding(*rocket);
    }

    Engine::SceneObject *hq, *rocket, *factory, *abm;
    BaseResources* resources = nullptr;
    EnemySettings* settings = nullptr;
    EnemyBuildSystem* system = nullptr;
};

TEST_F(EnemyConstruction, InitPlacesThreeHeadquartersAndALauncherOnDistinctPoints) {
    Points(6);
    Points(3, true);
    Controller({1, 1, 1});
    // Enough for two purchases at 10 each. The count must still be 25 at the end, as the opening
    // is free.
    resources->AddGears(25);
    for (S other : {S::TapToPlay, S::WaitOpponent, S::Vs, S::Battle})
        EventRepository::GameProcessStateChanged().Raise(other);
    EXPECT_TRUE(Engine::FindObjectsOfType<BaseBuilding>().empty());

    EventRepository::GameProcessStateChanged().Raise(S::Init);
    EXPECT_EQ(Count<HeadquartersBuilding>(), 3);
    EXPECT_EQ(Count<RocketBuilding>(), 1);
    EXPECT_EQ(Engine::FindObjectsOfType<BaseBuilding>().size(), 4u);
    std::set<BuildingPoint*> used;
    for (auto* p : Engine::FindObjectsOfType<BuildingPoint>()) {
        if (p->isPlayer) {
            // The player's points are free as well, but the opponent must not build on them.
            EXPECT_TRUE(p->IsEmpty());
            continue;
        }
        if (!p->IsEmpty()) {
            ASSERT_TRUE(p->Building());
            EXPECT_EQ(p->Building()->GetTransform().Position(), p->GetTransform().Position());
            EXPECT_EQ(p->Building()->GetSceneObject().Parent(), Engine::Find("Buildings"));
            used.insert(p);
        }
    }
    // A set of points counts a point once, so 4 used points for 4 buildings means that no point
    // was given out twice.
    EXPECT_EQ(used.size(), 4u);
    EXPECT_EQ(resources->Gear(), 25);
}

TEST_F(EnemyConstruction, OpeningWithTooFewPointsPlacesWhatFits) {
    Points(2);
    Controller({1, 1, 1});
    EventRepository::GameProcessStateChanged().Raise(S::Init);
    // Headquarters are placed before the launcher, so with two points the launcher is the one that
    // goes without.
    EXPECT_EQ(Count<HeadquartersBuilding>(), 2);
    EXPECT_EQ(Count<RocketBuilding>(), 0);
}

TEST_F(EnemyConstruction, ALauncherComesFirstWhenNoneStands) {
    Points(4);
    Controller({0, 5, 5});
    resources->AddGears(10);
    auto purchase = settings->GetBuilding();
    // The launcher is forced although its weight is 0, and 10 gears are enough for a price of
    // exactly 10.
    EXPECT_EQ(purchase.prefab, rocket);
    EXPECT_EQ(purchase.price, 10);
    // Too poor for a launcher: the draw runs over what is affordable, the launcher's weight 0.
    settings->rocketPrice->price = 11;
    settings->abmPrice->price = 11;
    // Choosing spends nothing: the 10 gears still cover the factory after any number of calls.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(settings->GetBuilding().prefab, factory);
    settings->factoryPrice->price = 11;
    // With each kind at 11 and 10 gears in stock there is nothing to choose; a null prefab with
    // price 0 says so.
    EXPECT_EQ(settings->GetBuilding().prefab, nullptr);
    EXPECT_EQ(settings->GetBuilding().price, 0);
}

TEST_F(EnemyConstruction, WeightedDrawFollowsTheWeights) {
    Engine::Random::Seed(1);
    Points(2);
    Controller({2, 1, 1});
    StandingLauncher();
    resources->AddGears(10);
    std::map<const Engine::SceneObject*, int> seen;
    const int draws = 8000;
    for (int i = 0; i < draws; ++i) ++seen[settings->GetBuilding().prefab];
    // The weights sum to 4, so the launcher expects 2 of 4 draws, 4000 of 8000. The tolerance of
    // 0.03 allows 240 draws either way.
    EXPECT_NEAR(seen[rocket] / double(draws), 0.50, 0.03);
    EXPECT_NEAR(seen[factory] / double(draws), 0.25, 0.03);
    EXPECT_NEAR(seen[abm] / double(draws), 0.25, 0.03);
    EXPECT_EQ(seen[nullptr], 0);
}

TEST_F(EnemyConstruction, PurchaseLoopBuysWhileAffordableAndAPointIsFree) {
    Points(5);
    Controller({1, 1, 1});
    StandingLauncher();
    std::vector<int> gears;
    auto c = resources->GearsChanged.Add([&](int g) { gears.push_back(g); });
    resources->AddGears(35);
    system->NewMethod();
    EXPECT_EQ(resources->Gear(), 5);
    // 35 is the credit itself, then each purchase takes 10. The loop stops at 5, which no longer
    // covers a price.
    EXPECT_EQ(gears, (std::vector<int>{35, 25, 15, 5}));
    // The standing launcher plus three purchases.
    EXPECT_EQ(Engine::FindObjectsOfType<BaseBuilding>().size(), 4u);
    // Three purchases took three of the five points; the other two are still offered.
    int free = 0;
    for (auto* p : Engine::FindObjectsOfType<BuildingPoint>()) free += p->IsEmpty();
    EXPECT_EQ(free, 2);
}

TEST_F(EnemyConstruction, PurchaseLoopStopsWhenNoPointIsFree) {
    Points(2);
    Controller({1, 1, 1});
    StandingLauncher();
    resources->AddGears(100);
    system->NewMethod();
    // Two free points allow two purchases, 100 - 20 = 80. The loop ends for want of room although
    // gears remain, and a second run must neither charge nor build.
    EXPECT_EQ(resources->Gear(), 80);
    EXPECT_EQ(BuildingPoint::FindFree(false), nullptr);
    system->NewMethod();
    EXPECT_EQ(resources->Gear(), 80);
    EXPECT_EQ(Engine::FindObjectsOfType<BaseBuilding>().size(), 3u);
}

TEST_F(EnemyConstruction, BuildCreditStartsThePurchases) {
    Points(4);
    Controller({1, 1, 1});
    // Set after the controller is running, yet still in time, because the stock is credited when
    // the Build phase is raised.
    resources->initGearsCount = 20;
    EventRepository::GameProcessStateChanged().Raise(S::Build);
    // A forced launcher, then one more of anything.
    EXPECT_EQ(resources->Gear(), 0);
    EXPECT_GE(Count<RocketBuilding>(), 1);
    // The credit of 20 pays for exactly two buildings at 10, and both stand as soon as the raise
    // returns, with no frame in between.
    EXPECT_EQ(Engine::FindObjectsOfType<BaseBuilding>().size(), 2u);
}

TEST_F(EnemyConstruction, PointWithABuildingLostStaysTaken) {
    Points(1);
    Controller({1, 1, 1});
    auto* point = BuildingPoint::FindFree(false);
    auto* building = point->ApplyBuilding(*hq);
    EventRepository::BuildingDestroyed().Raise(building, false);
    // The loss is announced while the building still exists; the frame after lets the destruction
    // take effect before the point is asked again.
    Engine::Destroy(&building->GetSceneObject());
    Frames(1);
    EXPECT_EQ(BuildingPoint::FindFree(false), nullptr);
    EXPECT_FALSE(point->isVisible); // it was never revealed
}

TEST_F(EnemyConstruction, PointRemembersARevealedBuildingLost) {
    Points(2);
    Controller({1, 1, 1});
    auto* seen = BuildingPoint::FindFree(false);
    auto* revealed = seen->ApplyBuilding(*hq);
    // The first point is taken by now, so this returns the other one.
    auto* unseen = BuildingPoint::FindFree(false);
    auto* hidden = unseen->ApplyBuilding(*hq);
    // A building hides itself at its start, so the frames let that pass before one of them is
    // revealed by hand.
    Frames(2);
    revealed->GetComponent<EnemyBuildingVisibleState>()->SetVisibleState();

    // Someone else's loss changes nothing here.
    EventRepository::BuildingDestroyed().Raise(hidden, false);
    EXPECT_FALSE(seen->isVisible);
    EXPECT_FALSE(unseen->isVisible);
    // The point takes over the seen state from its building at the announcement, so whatever is
    // built there next can be revealed.
    EventRepository::BuildingDestroyed().Raise(revealed, false);
    EXPECT_TRUE(seen->isVisible);
    EXPECT_FALSE(unseen->isVisible);
}

TEST_F(EnemyConstruction, SeenPointRevealsItsBuildingTwoFramesAfterPlacement) {
    Points(1);
    Controller({1, 1, 1});
    auto* point = BuildingPoint::FindFree(false);
    // Set before placement, standing in for an earlier building that was seen here.
    point->isVisible = true;
    auto* state = point->ApplyBuilding(*hq)->GetComponent<EnemyBuildingVisibleState>();
    Frames(1); // the building hides itself at its start
    EXPECT_FALSE(state->IsVisible());
    EXPECT_FALSE(state->meshRenderer->Enabled());
    Frames(1);
    EXPECT_TRUE(state->IsVisible());
    EXPECT_TRUE(state->meshRenderer->Enabled());

    // An unseen point leaves its building hidden.
    Points(1);
    // The first point is still taken, so this finds the new one, whose seen mark was never set.
    auto* other = BuildingPoint::FindFree(false);
    auto* hidden = other->ApplyBuilding(*hq)->GetComponent<EnemyBuildingVisibleState>();
    // One frame more than a reveal needs, so a late one would show up.
    Frames(3);
    EXPECT_FALSE(hidden->IsVisible());
    EXPECT_FALSE(hidden->meshRenderer->Enabled());
}

} // namespace
