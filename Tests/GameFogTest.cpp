// The fog over the opponent's island: the cloud grid, clouds remembering buildings, landing
// areas clearing and revealing, the player's buildings being seen, and the clouds' breathing.
#include "Engine/Core/Log.h"
#include "Engine/Core/MathUtil.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Render/MeshRenderer.h"
#include "Game/Buildings/BuildingVisibleState.h"
#include "Game/Buildings/EnemyBuildingVisibleState.h"
#include "Game/Buildings/HeadquartersBuilding.h"
#include "Game/Enemy/EnemySearcher.h"
#include "Game/Fogs/CreateComponentCloud.h"
#include "Game/Fogs/FogCollision.h"
#include "Game/Fogs/FogInit.h"
#include "Game/Fogs/ScaleCloudy.h"
#include "Game/Fogs/VisibleArea.h"
#include "GameTestKit.h"
#include <algorithm>
#include <set>

using namespace Game;

namespace {

// Builds small islands, clouds, buildings and landing areas and lets frames run, so that physics
// contacts drive the fog as they do in play. The fixture creates the two root objects under the
// names the game code uses, a searcher that supplies the landing radius, and templates for cloud
// and area. Tests place their objects, step the frames in which components start and triggers
// report, and then read cloud positions, visibility flags and captured log lines. The last tests
// leave physics aside and follow the scale of single cloud parts.
class GameFog : public GameTest::RuntimeFixture {
protected:
    GameFog() {
        root = Object(FogInit::rootName);
        areas = Object(VisibleArea::rootName);
        // A landing area is expected to take its sphere radius from here, so the distances in the
        // landing tests are chosen around 0.7.
        Add<EnemySearcher>(Object("Searcher"), [](EnemySearcher& s) { s.searchRadius = 0.7f; });
        auto& cloud = Template<FogCollision>("Fog Cloud");
        auto* trigger = cloud.AddComponent<Engine::SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = 0.3f;
        cloudTemplate = &cloud;
        auto& area = Template<Engine::SphereCollider>("Landing Area");
        area.GetComponent<Engine::SphereCollider>()->isTrigger = true;
        area.AddComponent<VisibleArea>();
        areaTemplate = &area;
    }

    // Ground whose top is at `top`, centred on (x, z), `size` across.
    void Ground(glm::vec3 at, float size, int layer = 9) {
        auto* o = Object("Ground");
        o->SetLayer(layer);
        // The box is 0.2 thick and centred 0.1 below the given point, so its top lies exactly at
        // that height.
        o->GetTransform().SetPosition(at - glm::vec3(0, 0.1f, 0));
        Add<Engine::BoxCollider>(o, [&](Engine::BoxCollider& box) { box.size = {size, 0.2f, size}; });
    }
    // Uses one step for both directions; stepY runs along world z, not height.
    FogInit* Fog(float step) {
        return Add<FogInit>(Object("Fog"), [&](FogInit& f) {
            f.fogCloudPrefab = cloudTemplate;
            f.stepX = f.stepY = step;
        });
    }
    // Collects plain pointers to objects the root owns. Fetch the list again after frames that may
    // clear clouds, since old pointers can dangle.
    std::vector<Engine::SceneObject*> Clouds() const {
        std::vector<Engine::SceneObject*> out;
        for (auto& c : root->Children()) out.push_back(c.get());
        return out;
    }
    Engine::SceneObject* Cloud(glm::vec3 at) {
        // The same tilt the grid gives its clouds; -90 degrees reads back as 270.
        return Engine::Instantiate(*cloudTemplate, at, Engine::MathUtil::FromEuler({-90, 0, 0}), root);
    }
    template <class B = HeadquartersBuilding>
    B* Building(const std::string& name, glm::vec3 at, bool isPlayer) {
        auto* o = Object(name);
        o->GetTransform().SetPosition(at);
        return Add<B>(o, [&](B& b) {
            b.isPlayer = isPlayer;
            o->AddComponent<Engine::BoxCollider>()->size = {0.5f, 0.7f, 0.5f};
            auto* renderer = o->AddComponent<Engine::MeshRenderer>();
            o->AddComponent<EnemyBuildingVisibleState>()->meshRenderer = renderer;
            // Both visibility components are added whatever the side. An opponent's building is
            // expected to lose this one after starting, which a later test checks by looking for
            // null.
            o->AddComponent<BuildingVisibleState>();
        });
    }
    Engine::SceneObject* Land(glm::vec3 at) { return Engine::Instantiate(*areaTemplate, at, glm::quat(1, 0, 0, 0)); }
    // Keeps the lines that begin with "Fog: the"; rfind with position 0 matches at the start and
    // nowhere else.
    std::vector<std::string> FogLines() const {
        std::vector<std::string> out;
        for (auto& l : runtime.log.Captured())
            if (l.rfind("Fog: the", 0) == 0) out.push_back(l);
        return out;
    }

    Engine::SceneObject *root = nullptr, *areas = nullptr;
    Engine::SceneObject *cloudTemplate = nullptr, *areaTemplate = nullptr;
};

TEST_F(GameFog, FlatIslandGetsTheStaggeredGridAtItsPlaces) {
    Ground({0, 0, 0}, 20);
    Fog(1);
    Frames(1);
    // Rounding to whole centimetres lets float positions be compared exactly as integer pairs.
    std::set<std::pair<int, int>> main, offset; // centimetres
    for (auto* c : Clouds()) {
        glm::vec3 p = c->GetTransform().Position();
        EXPECT_NEAR(p.y, 0.1f, 1e-5f);
        EXPECT_NEAR(c->GetTransform().EulerAngles().x, 270, 1e-3f);
        const bool isOffset = c->Name() == "Fog Cloud s";
        EXPECT_TRUE(isOffset || c->Name() == "Fog Cloud") << c->Name();
        (isOffset ? offset : main).insert({int(std::lround(p.x * 100)), int(std::lround(p.z * 100))});
    }
    std::set<std::pair<int, int>> wantMain, wantOffset;
    // Columns start at -2.30 and rows at 1.33, each moving by the step of 1. The next column,
    // 2.70, would pass the far bound of 2.40, and the next row, -3.67, would pass -3.43.
    for (int x : {-230, -130, -30, 70, 170})
        for (int z : {133, 33, -67, -167, -267}) wantMain.insert({x, z});
    // The second grid is shifted by half a step: -2.30 - 0.50 gives -2.80, and 1.33 - 0.50 gives
    // 0.83. It also reaches further right, to 3.20.
    for (int x : {-280, -180, -80, 20, 120, 220, 320})
        for (int z : {83, -17, -117, -217, -317}) wantOffset.insert({x, z});
    EXPECT_EQ(main, wantMain);
    EXPECT_EQ(offset, wantOffset);
    // 5 x 5 main clouds and 7 x 5 offset ones make 60. The sets would hide two clouds on the same
    // spot, but this total would not.
    EXPECT_EQ(Clouds().size(), 60u);
}

// Steps that sum exactly onto the far bounds (0.94 five times across, 0.68 seven times down):
// the bounds are inclusive, so the last column and row stand on them.
TEST_F(GameFog, TheGridsBoundsAreInclusive) {
    Ground({0, 0, 0}, 20);
    Add<FogInit>(Object("Fog"), [&](FogInit& f) {
        f.fogCloudPrefab = cloudTemplate;
        f.stepX = 0.94f;
        f.stepY = 0.68f;
    });
    Frames(1);
    std::set<int> xs, zs; // centimetres, the main rows only
    for (auto* c : Clouds())
        if (c->Name() == "Fog Cloud") {
            xs.insert(int(std::lround(c->GetTransform().Position().x * 100)));
            zs.insert(int(std::lround(c->GetTransform().Position().z * 100)));
        }
    // Five steps make six columns, -2.30 + 5 x 0.94 = 2.40, and seven steps make eight rows, 1.33
    // - 7 x 0.68 = -3.43. Losing the last one to float rounding would give 5 and 7.
    EXPECT_EQ(xs.size(), 6u);
    EXPECT_EQ(zs.size(), 8u);
    EXPECT_EQ(*xs.rbegin(), 240);
    EXPECT_EQ(*zs.begin(), -343);
}

// Rays from height 1, 2 long, against layer 9 only: water, deep ground and other layers get none.
TEST_F(GameFog, HolesWhereTheRayFindsNoIslandSurface) {
    Ground({-2.3f, 0, 1.33f}, 0.2f);     // land
    // The ray starts at height 1 and is 2 long, so it ends at -1: ground at -0.9 is hit and ground
    // at -1.1 is missed. Each patch is 0.2 wide and lies under a single grid point, as the offset
    // points are half a unit away.
    Ground({-1.3f, -0.9f, 1.33f}, 0.2f); // low, still within reach
    Ground({-0.3f, -1.1f, 1.33f}, 0.2f); // too low
    Ground({0.7f, 0, 1.33f}, 0.2f, 0);   // not the island's layer
    Fog(1);                              // (1.7, 1.33) and all the rest: water
    Frames(1);
    std::vector<float> xs;
    for (auto* c : Clouds()) xs.push_back(c->GetTransform().Position().x);
    std::sort(xs.begin(), xs.end());
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_NEAR(xs[0], -2.3f, 1e-4f);
    EXPECT_NEAR(xs[1], -1.3f, 1e-4f);
}

TEST_F(GameFog, StepsNotAboveZeroLayNothingAndSaySo) {
    Ground({0, 0, 0}, 20);
    // A step of 0 would never reach the far bound, and a negative one would walk away from it. The
    // ground is there, so the missing clouds can be put down to the steps alone.
    for (float step : {0.0f, -1.0f}) Fog(step);
    Frames(1);
    EXPECT_TRUE(Clouds().empty());
    int refusals = 0;
    for (auto& l : runtime.log.Captured()) refusals += l.find("must be above 0") != std::string::npos;
    EXPECT_EQ(refusals, 2);
}

TEST_F(GameFog, LandingClearsTheCloudsItTouchesAndRevealsTheirBuildings) {
    auto* left = Building("Left", {-0.6f, 0.11f, 0}, false);
    auto* right = Building("Right", {0.6f, 0.11f, 0}, false);
    auto* far = Building("Far", {4, 0.11f, 0}, false);
    // The first three clouds lie about 0.61 from the landing point, well within the 0.7 of the
    // area plus their own 0.3. The third touches neither building, whose boxes reach 0.25 from
    // their centres.
    Engine::SceneObject* clouds[] = {Cloud({-0.6f, 0.1f, 0}), Cloud({0.6f, 0.1f, 0}), Cloud({0, 0.1f, 0.6f}),
                                     Cloud({4, 0.1f, 0})};
    // Buildings have to be hidden and remembered by their clouds before the landing, or there
    // would be nothing to reveal.
    Frames(2);
    for (auto* b : {left, right, far}) EXPECT_FALSE(b->GetComponent<Engine::MeshRenderer>()->Enabled());
    EXPECT_EQ(clouds[0]->GetComponent<FogCollision>()->Building(), left->GetComponent<EnemyBuildingVisibleState>());
    EXPECT_EQ(clouds[2]->GetComponent<FogCollision>()->Building(), nullptr);

    auto* area = Land({0, 0, 0});
    EXPECT_FLOAT_EQ(area->GetComponent<Engine::SphereCollider>()->radius, 0.7f);
    EXPECT_EQ(area->GetTransform().Parent(), &areas->GetTransform());
    Frames(2);
    EXPECT_EQ(Clouds().size(), 1u); // only the far cloud is left
    for (auto* b : {left, right}) {
        EXPECT_TRUE(b->GetComponent<EnemyBuildingVisibleState>()->IsVisible()) << b->GetSceneObject().Name();
        EXPECT_TRUE(b->GetComponent<Engine::MeshRenderer>()->Enabled());
    }
    EXPECT_FALSE(far->GetComponent<EnemyBuildingVisibleState>()->IsVisible());
    ASSERT_EQ(FogLines().size(), 1u);
    // Three clouds but two names, because the third cloud remembered no building. The coordinates
    // are x and z; the height of 0.11 is left out.
    EXPECT_EQ(FogLines()[0], "Fog: the landing at (0.00, 0.00) cleared 3 clouds and revealed Left at (-0.60, 0.00), "
                             "Right at (0.60, 0.00)");
}

// A cloud over two buildings reveals the one that came last, as the opponent's rebuilt spot does.
TEST_F(GameFog, ACloudRemembersTheLastBuildingThatEnteredIt) {
    Engine::SceneObject* cloud = Cloud({0, 0.1f, 0});
    auto* first = Building("First", {0.1f, 0.11f, 0}, false);
    // These frames settle the order: the first building must be remembered before the second one
    // exists, or "last" would mean nothing.
    Frames(2);
    ASSERT_EQ(cloud->GetComponent<FogCollision>()->Building(), first->GetComponent<EnemyBuildingVisibleState>());
    auto* second = Building("Second", {-0.1f, 0.11f, 0}, false);
    Frames(2);
    EXPECT_EQ(cloud->GetComponent<FogCollision>()->Building(), second->GetComponent<EnemyBuildingVisibleState>());
}

TEST_F(GameFog, BuildingUnderNoCloudStaysHiddenUntilACloudLeavesIt) {
    auto* building = Building("Lone", {0, 0.11f, 0}, false);
    Frames(2);
    auto* state = building->GetComponent<EnemyBuildingVisibleState>();
    EXPECT_FALSE(state->IsVisible());
    auto* cloud = Cloud({0, 0.1f, 0});
    Frames(2);
    EXPECT_FALSE(state->IsVisible());
    // Moving the cloud away ends the contact without any landing. The cloud's arrival left the
    // building hidden; its departure is what reveals it.
    cloud->GetTransform().SetPosition({3, 0.1f, 0});
    Frames(2);
    EXPECT_TRUE(state->IsVisible());
}

TEST_F(GameFog, PlayersBuildingsInsideALandingAreaAreSeenNowAndLater) {
    auto* inside = Building("Inside", {0.5f, 0.11f, -7}, true);
    auto* outside = Building("Outside", {2, 0.11f, -7}, true);
    Frames(1);
    auto& physics = Engine::PhysicsWorld::Of(runtime);
    // Counted once the two player's buildings are in and before the landing, so a trigger left
    // behind in the physics world would show up as one object too many.
    const size_t objects = physics.ObjectCount();
    auto* area = Land({0, 0, -7})->GetComponent<VisibleArea>();
    // The opponent builds in old landing areas of the player's rockets: never "seen".
    auto* theirs = Building("Theirs", {-0.5f, 0.11f, -7}, false);
    Frames(2);
    EXPECT_TRUE(inside->GetComponent<BuildingVisibleState>()->isVisible);
    EXPECT_FALSE(outside->GetComponent<BuildingVisibleState>()->isVisible);
    EXPECT_EQ(theirs->GetComponent<BuildingVisibleState>(), nullptr);
    for (auto& line : FogLines()) EXPECT_EQ(line.find("Theirs"), std::string::npos) << line;

    // Its trigger has left the physics world; the area still marks what is built in it later,
    // by its sphere, and only that.
    EXPECT_FALSE(area->HasTrigger());
    EXPECT_EQ(physics.ObjectCount(), objects + 1); // the opponent's building alone
    // About 0.36 from the centre at (0, -7), so inside the 0.7 sphere although the trigger is
    // already gone.
    auto* later = Building("Later", {-0.2f, 0.11f, -7.3f}, true);
    // The near face of its box is at z -7.95, which is 0.95 from the centre and 0.25 past the
    // radius.
    auto* beside = Building("Beside", {-0.2f, 0.11f, -8.2f}, true); // its box 0.25 beyond the sphere
    Frames(2);
    EXPECT_TRUE(later->GetComponent<BuildingVisibleState>()->isVisible);
    EXPECT_FALSE(beside->GetComponent<BuildingVisibleState>()->isVisible);
    const auto lines = FogLines();
    // Two frames have passed since it was built, and the sighting must still be logged just once.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Fog: the opponent has seen your Later at (-0.20, -7.30)"), 1);
}

// Default ScaleCoef 5 and 0.02 s steps: +0.1 a step until the turn, one still step, then -0.1.
TEST_F(GameFog, BreathingTurnsAtItsRandomLimit) {
    runtime.SetClock(std::make_unique<Engine::FixedClock>(0.02));
    auto* puff = Object("Puff");
    auto* breath = puff->AddComponent<ScaleCloudy>();
    std::vector<float> scale{1};
    Frames(1);
    // The turn comes at the drawn value or at 1, whichever is smaller.
    const float limit = std::min(breath->SpeedRand, 1.0f);
    ASSERT_GE(breath->SpeedRand, ScaleCloudy::minTurn);
    ASSERT_LE(breath->SpeedRand, ScaleCloudy::maxTurn);
    scale.push_back(puff->GetTransform().LocalScale().x);
    // The cap of 200 entries ends the loop even if the turn never comes.
    while (breath->Y && scale.size() < 200) {
        Frames(1);
        scale.push_back(puff->GetTransform().LocalScale().x);
    }
    // Two entries are not growth: the starting scale of 1 and the still step at the turn.
    const size_t grown = scale.size() - 2; // the last step only turned
    for (size_t i = 1; i <= grown; ++i) ASSERT_NEAR(scale[i] - scale[i - 1], 0.1f, 1e-4f) << i;
    EXPECT_FLOAT_EQ(scale.back(), scale[grown]);
    // Growth time is steps times 0.02 s and may miss the limit by one step: a limit of 0.5 allows
    // 24 to 26 steps.
    EXPECT_NEAR(float(grown) * 0.02f, limit, 0.0201f);
    EXPECT_GE(breath->SizeMax, limit - 1e-4f);
    EXPECT_NEAR(breath->SizeMax + breath->SizeMin, 1, 1e-4f);
    Frames(1);
    EXPECT_NEAR(puff->GetTransform().LocalScale().x - scale.back(), -0.1f, 1e-4f);
}

TEST_F(GameFog, CloudPartsAreWrappedEachInItsOwnBreathingInstance) {
    auto& wrapper = Template<ScaleCloudy>("Breath");
    auto* visual = Object("Visual");
    visual->GetTransform().SetPosition({1, 2, 3});
    auto* a = Object("Puff A", visual);
    a->GetTransform().SetLocalPosition({0.5f, 0, 0});
    a->GetTransform().SetLocalScale({2, 2, 2});
    auto* b = Object("Puff B", visual);
    b->GetTransform().SetLocalPosition({0, 0.3f, 0});
    auto* wrap = Add<CreateComponentCloud>(visual, [&](CreateComponentCloud& c) { c.PCloud = &wrapper; });
    // Taken before the frame that wraps the parts, to show that wrapping does not move them.
    const glm::vec3 aWorld = a->GetTransform().Position();
    Frames(1);
    // The list holds the visual's own transform first and then the two parts, hence three entries.
    ASSERT_EQ(wrap->allChildren.size(), 3u);
    EXPECT_EQ(wrap->allChildren[0], &visual->GetTransform()); // left where it is
    for (auto* part : {a, b}) {
        Engine::Transform* holder = part->GetTransform().Parent();
        ASSERT_NE(holder, nullptr);
        EXPECT_NE(holder->GetSceneObject().GetComponent<ScaleCloudy>(), nullptr);
        EXPECT_EQ(holder->Parent(), &visual->GetTransform());
    }
    // The holder takes over the part's scale of 2 and the part drops to 1, so the product, and
    // with it the size on screen, is unchanged.
    EXPECT_EQ(a->GetTransform().Parent()->LocalScale(), glm::vec3(2));
    EXPECT_NEAR(glm::distance(a->GetTransform().Position(), aWorld), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(a->GetTransform().LocalScale(), glm::vec3(1)), 0, 1e-5f);
}

} // namespace
