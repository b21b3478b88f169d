/*
 * Checks ray queries, overlap queries, trigger callbacks and rigid body motion against a live
 * runtime instead of mocks. The fixture makes its own runtime current, its helpers place objects
 * with colliders in that runtime's scene, and running frames advances the simulation. Results come
 * back by two paths: the static Physics queries answer at once, while trigger touches arrive
 * during frames as callbacks that a small logging behaviour turns into strings. Positions and
 * sizes are chosen so that the expected distances and touches can be worked out by hand.
 */
#include "Engine/Physics/Physics.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Physics/SphereCollider.h"
#include <gtest/gtest.h>

using namespace Engine;

namespace {

// A flat square grid of cells x cells quads at height y, centred on the origin.
std::shared_ptr<Mesh> GridMesh(int cells, float size, float y = 0) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "grid";
    const float step = size / float(cells);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            mesh->positions.push_back({-size / 2 + float(x) * step, y, -size / 2 + float(z) * step});
    // Vertices were pushed row by row with x running fastest, so a row holds cells + 1 of them.
    // With cells = 2, at(1, 1) is 1 * 3 + 1 = 4, the middle vertex.
    auto at = [cells](int x, int z) { return uint32_t(z * (cells + 1) + x); };
    // Both triangles of a quad are wound so that their normals point to +y, which the raycast test
    // expects. The diagonal runs from (x, z) to (x + 1, z + 1), so an inner vertex belongs to six
    // triangles.
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x)
            mesh->indices.insert(mesh->indices.end(),
                                 {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x, z), at(x + 1, z + 1), at(x + 1, z)});
    return mesh;
}

// Keeps trigger callbacks in the order they arrive, as "enter " or "exit " plus the other
// component's name, so a test can compare whole sequences.
class TriggerLog : public Behaviour {
    SKY_COMPONENT(TriggerLog, Behaviour)
public:
    std::vector<std::string> events;
    void OnTriggerEnter(Component& other) override { events.push_back("enter " + other.Name()); }
    void OnTriggerExit(Component& other) override { events.push_back("exit " + other.Name()); }
};

class PhysicsTest : public ::testing::Test {
protected:
    // The static Physics calls are given no runtime, so this one has to be current before a test
    // body uses them.
    PhysicsTest() { rt.MakeCurrent(); }

    // The position is set after parenting and is a world position: a child placed at {8, 3, 0}
    // under a parent at {8, 3, 0} stays there and does not land at {16, 6, 0}.
    SceneObject* Object(const std::string& name, glm::vec3 position, int layer = 0, SceneObject* parent = nullptr) {
        SceneObject* o = rt.GetScene().CreateObject(name, parent);
        o->GetTransform().SetPosition(position);
        o->SetLayer(layer);
        return o;
    }
    // The grid spans -10 to 10 in x and z. No TriggerLog is added here, so Log() must not be
    // called on what this returns.
    MeshCollider* Ground(const std::string& name, float y, int layer = 9) {
        auto* c = Object(name, {0, y, 0}, layer)->AddComponent<MeshCollider>();
        c->SetSharedMesh(GridMesh(4, 20));
        return c;
    }
    SphereCollider* Sphere(const std::string& name, glm::vec3 position, float radius, bool trigger) {
        SceneObject* o = Object(name, position);
        o->AddComponent<TriggerLog>();
        auto* c = o->AddComponent<SphereCollider>();
        c->radius = radius;
        c->isTrigger = trigger;
        return c;
    }
    // The size stays at its default, a unit cube, and the tests count on its faces lying 0.5 from
    // the centre.
    BoxCollider* Box(const std::string& name, glm::vec3 position, bool trigger) {
        SceneObject* o = Object(name, position);
        o->AddComponent<TriggerLog>();
        auto* c = o->AddComponent<BoxCollider>();
        c->isTrigger = trigger;
        return c;
    }
    // Works only for colliders whose object carries a TriggerLog, as those from Sphere() and Box()
    // do; the pointer is not checked.
    static std::vector<std::string>& Log(Component* c) { return c->GetComponent<TriggerLog>()->events; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame();
    }

    Runtime rt;
};

TEST_F(PhysicsTest, RaycastFindsTheMeshOnItsLayerWithinReach) {
    MeshCollider* ground = Ground("Island", 0);
    struct Case {
        glm::vec3 origin, direction;
        float maxDistance;
        uint32_t mask;
        bool hits;
    } cases[] = {
        {{1.3f, 5, 2.1f}, {0, -1, 0}, 10, Physics::AllLayers, true},
        {{1.3f, 5, 2.1f}, {0, -1, 0}, 10, 1u << 9, true},
        {{1.3f, 5, 2.1f}, {0, -3, 0}, 10, 1u << 9, true}, // the direction need not be unit length
        {{1.3f, 5, 2.1f}, {0, -1, 0}, 10, ~(1u << 9), false},
        {{1.3f, 5, 2.1f}, {0, -1, 0}, 4.9f, Physics::AllLayers, false},
        {{1.3f, 5, 2.1f}, {0, 1, 0}, 10, Physics::AllLayers, false},
        {{30, 5, 0}, {0, -1, 0}, 10, Physics::AllLayers, false}, // beyond the mesh's edge
    };
    // The ground lies 5 below the origin, so a reach of 4.9 stops 0.1 short, and x = 30 is well
    // past the edge at 10.
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool got = Physics::Raycast(Ray{c.origin, c.direction}, hit, c.maxDistance, c.mask);
        ASSERT_EQ(got, c.hits) << "ray from " << c.origin.x << "," << c.origin.z << " mask " << c.mask;
        if (!got) continue;
        // The distance is in world units even for the direction of length 3: 5, not 5 / 3.
        EXPECT_NEAR(hit.distance, 5, 1e-4);
        EXPECT_NEAR(glm::distance(hit.point, glm::vec3(1.3f, 0, 2.1f)), 0, 1e-4);
        EXPECT_NEAR(hit.normal.y, 1, 1e-4);
        EXPECT_EQ(hit.collider, ground);
        EXPECT_EQ(hit.object, &ground->GetSceneObject());
    }
}

TEST_F(PhysicsTest, RaycastSeesAReplacedMeshAndReportsTheBodyObject) {
    MeshCollider* ground = Ground("Island", 0);
    ground->SetSharedMesh(GridMesh(2, 4, 1)); // 4 x 4 at height 1 now
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit, 10));
    EXPECT_NEAR(hit.point.y, 1, 1e-4);
    // The first mesh reached out to 10 and would have been hit here; the new one ends at 2, so a
    // miss shows that the old shape is gone.
    EXPECT_FALSE(Physics::Raycast({5, 5, 5}, {0, -1, 0}, hit, 10));

    // A collider on a child of a body reports the body's object.
    SceneObject* wreck = Object("Wreck", {8, 3, 0});
    auto* body = wreck->AddComponent<Rigidbody>();
    body->isKinematic = true;
    SceneObject* piece = Object("Piece", {8, 3, 0}, 0, wreck);
    auto* box = piece->AddComponent<BoxCollider>();
    // No frame has run since the box was added, so the query has to pick up new colliders by
    // itself. The hit is on the box's top face, 3 + 0.5.
    ASSERT_TRUE(Physics::Raycast({8, 10, 0}, {0, -1, 0}, hit, 20));
    EXPECT_EQ(hit.collider, box);
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_EQ(hit.object, wreck);
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-3);
}

TEST_F(PhysicsTest, RaycastAllGivesOneHitPerObjectNearestFirst) {
    MeshCollider* low = Ground("Low", -2);
    MeshCollider* high = Ground("High", 0);
    BoxCollider* box = Box("Box", {0, 3, 0}, true);
    Ground("Elsewhere", 0, 4); // filtered out by the mask
    // Straight through a vertex shared by six triangles of each grid.
    auto hits = Physics::RaycastAll({0, 10, 0}, {0, -1, 0}, 20, (1u << 9) | 1u);
    // The mask lets through layer 9, where the two grounds are, and layer 0, the box's default.
    // Going down from y = 10, the box's top is at 3.5, High at 0 and Low at -2, giving 6.5, 10 and
    // 12. The box is a trigger, and rays report it all the same.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, box);
    EXPECT_NEAR(hits[0].distance, 6.5f, 1e-3);
    EXPECT_EQ(hits[1].collider, high);
    EXPECT_NEAR(hits[1].distance, 10, 1e-3);
    EXPECT_EQ(hits[2].collider, low);
    EXPECT_NEAR(hits[2].distance, 12, 1e-3);
    EXPECT_TRUE(Physics::RaycastAll({0, 10, 0}, {0, -1, 0}, 5).empty());
}

TEST_F(PhysicsTest, TriggersEnterOnTouchNotOnBoundingBoxesAndExitWhenApart) {
    BoxCollider* wall = Box("Wall", {0, 0, 0}, false);
    // Diagonal from the box's corner: the bounding boxes overlap, the shapes do not.
    SphereCollider* probe = Sphere("Probe", {0.8f, 0.8f, 0}, 0.4f, true);
    // The nearest point of the box is its corner (0.5, 0.5), about 0.42 from the centre at (0.8,
    // 0.8) and so just outside the radius of 0.4.
    Frames(2);
    EXPECT_TRUE(Log(wall).empty());
    EXPECT_TRUE(Log(probe).empty());

    // Now the centre is 0.2 from the face at x = 0.5, within the radius. Both sides hear of it,
    // although only the probe is a trigger.
    probe->GetTransform().SetPosition({0.7f, 0.5f, 0});
    Frames(2);
    EXPECT_EQ(Log(wall), (std::vector<std::string>{"enter Probe"}));
    EXPECT_EQ(Log(probe), (std::vector<std::string>{"enter Wall"}));

    // The gap to the face grows to 0.45, more than the radius of 0.4.
    probe->GetTransform().SetPosition({0.95f, 0.5f, 0});
    Frames(2);
    EXPECT_EQ(Log(probe).size(), 2u);
    EXPECT_EQ(Log(probe).back(), "exit Wall");
    EXPECT_EQ(Log(wall).back(), "exit Probe");
}

TEST_F(PhysicsTest, TriggerPairsOfTwoTriggersAndGrowingRadius) {
    SphereCollider* cloud = Sphere("Cloud", {0, 0, 0}, 0.5f, true);
    SphereCollider* area = Sphere("Area", {2, 0, 0}, 0.5f, true);
    Box("Rock", {0, 0, 3}, false);
    Box("Stone", {0.5f, 0, 3}, false); // two solids touching report nothing
    Frames(2);
    EXPECT_TRUE(Log(cloud).empty());
    // The centres are 2 apart. The radii summed to 1 before and now sum to 1.6 + 0.5 = 2.1, so the
    // spheres touch without either having moved.
    area->SetRadius(1.6f);
    Frames(1);
    EXPECT_EQ(Log(cloud), (std::vector<std::string>{"enter Area"}));
    EXPECT_EQ(Log(area), (std::vector<std::string>{"enter Cloud"}));
    EXPECT_EQ(rt.GetSystem<PhysicsWorld>()->TriggerPairCount(), 1u);

    // A disabled component hears nothing; the others on the object still do.
    area->radius = 0.5f; // a plain field write is applied at the next step
    cloud->GetComponent<TriggerLog>()->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(Log(cloud).size(), 1u);
    EXPECT_EQ(Log(area).back(), "exit Cloud");

    // Colliders follow their object's scale: a breathing cloud reaches its neighbour.
    SphereCollider* puff = Sphere("Puff", {0, 0, -2}, 0.5f, true);
    Frames(1);
    EXPECT_TRUE(Log(puff).empty());
    // Cloud's radius becomes 0.5 * 3.5 = 1.75, and with Puff's 0.5 that is 2.25, more than the 2
    // between them. Puff's log is the one read because Cloud's is still disabled.
    cloud->GetTransform().SetLocalScale(glm::vec3(3.5f));
    Frames(1);
    EXPECT_EQ(Log(puff), (std::vector<std::string>{"enter Cloud"}));
}

// Trigger pairs of a sphere with a sphere, a box or a triangle mesh are told by an overlap test of
// their own; its verdict must be the one Bullet's contact algorithms give (which OverlapCollider
// asks), also at a turned box's edges and corners and a turned, stretched mesh's faces and edges.
TEST_F(PhysicsTest, TriggerOverlapVerdictsAgreeWithTheContactAlgorithms) {
    enum Target { TurnedBox, Ball, Tent };
    struct Case {
        const char* what;
        bool sphere; // the moving trigger: a sphere, or a box
        Target target;
    } cases[] = {{"sphere by a box", true, TurnedBox},
                 {"box by a sphere", false, Ball},
                 {"sphere by a sphere", true, Ball},
                 {"sphere by a mesh", true, Tent}};
    for (const Case& c : cases) {
        Collider* target = nullptr;
        if (c.target == TurnedBox) {
            BoxCollider* box = Box("Target", {0, 0, 0}, false);
            box->size = {1.2f, 0.8f, 1.0f};
            box->GetTransform().SetEulerAngles({20, 35, 10});
            target = box;
        } else if (c.target == Ball) {
            target = Sphere("Target", {0, 0, 0}, 0.6f, false);
        } else {
            auto tent = GridMesh(2, 1.2f);
            // Index 4 is the middle of the 3 x 3 vertices.
            tent->positions[4].y = 0.5f; // the middle corner raised: faces that meet at angles
            auto* mesh = Object("Target", {0, 0, 0})->AddComponent<MeshCollider>();
            mesh->SetSharedMesh(tent);
            mesh->GetTransform().SetEulerAngles({20, 35, 10});
            // The negative z scale also mirrors the mesh, which reverses the winding of its
            // triangles.
            mesh->GetTransform().SetLocalScale({1.3f, 1.6f, -0.8f});
            target = mesh;
        }
        Collider* mover = c.sphere ? static_cast<Collider*>(Sphere("Mover", {-3, 0.45f, 0.3f}, 0.35f, true))
                                   : static_cast<Collider*>(Box("Mover", {-3, 0.45f, 0.3f}, true));
        if (!c.sphere) mover->GetTransform().SetEulerAngles({0, 15, 30});
        int touching = 0, disagreements = 0;
        // Sweeps the mover from x = -3 to 3 in steps of 0.01, so it starts apart, passes through
        // the target and leaves again, with many near-grazing positions on the way.
        for (int i = 0; i <= 600; ++i) {
            mover->GetTransform().SetPosition({-3 + 0.01f * float(i), 0.45f, 0.3f});
            rt.Frame();
            // The count covers the whole world, so it speaks for this pair only while target and
            // mover are the sole colliders in the scene.
            const bool stepSays = PhysicsWorld::Of(rt).TriggerPairCount() == 1;
            auto overlaps = Physics::OverlapCollider(*mover);
            const bool contactsSay = std::find(overlaps.begin(), overlaps.end(), target) != overlaps.end();
            touching += stepSays;
            disagreements += stepSays != contactsSay;
        }
        // Guards against empty agreement: two tests that both said "apart", or both "touching", at
        // every step would show no disagreements either.
        EXPECT_GT(touching, 50) << c.what;
        EXPECT_LT(touching, 550) << c.what;
        EXPECT_EQ(disagreements, 0) << c.what;
        Destroy(&target->GetSceneObject());
        Destroy(&mover->GetSceneObject());
        // Lets the destroyed pair leave the world before the next case counts pairs.
        rt.Frame();
    }
}

TEST_F(PhysicsTest, DestroyedOrDeactivatedPartnersLeaveWithoutExit) {
    SphereCollider* area = Sphere("Area", {0, 0, 0}, 1, true);
    BoxCollider* doomed = Box("Doomed", {0.5f, 0, 0}, false);
    BoxCollider* hidden = Box("Hidden", {-0.5f, 0, 0}, false);
    Frames(1);
    ASSERT_EQ(Log(area).size(), 2u);

    Destroy(&doomed->GetSceneObject());
    hidden->GetSceneObject().SetActive(false);
    Frames(3);
    // The two entries are the enters from the first frame; an exit for either box would make it
    // three.
    EXPECT_EQ(Log(area).size(), 2u) << Log(area).back();
    EXPECT_EQ(Log(hidden).size(), 1u);
    EXPECT_EQ(rt.GetSystem<PhysicsWorld>()->TriggerPairCount(), 0u);

    hidden->GetSceneObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(Log(area).back(), "enter Hidden");
    // The ray at x = 0.5 runs through where the doomed box stood. The hidden box, active again,
    // spans x from -1 to 0 and is out of its way, so just the sphere remains.
    auto hits = Physics::RaycastAll({0.5f, 5, 0}, {0, -1, 0}, 10); // the doomed box is gone from queries too
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, area);
}

TEST_F(PhysicsTest, KinematicBodyHeldThenReleasedTumblesOntoTheMeshAndRests) {
    Ground("Island", 0);
    SceneObject* piece = Object("Piece", {0, 3, 0});
    piece->GetTransform().SetEulerAngles({35, 0, 20});
    auto* body = piece->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* collider = piece->AddComponent<MeshCollider>(); // a cube, as its hull
    auto cube = std::make_shared<Mesh>();
    // The bits of i pick the corner's signs, bit 0 for x, bit 1 for y and bit 2 for z: i = 5 gives
    // (0.5, -0.5, 0.5).
    for (int i = 0; i < 8; ++i)
        cube->positions.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    cube->indices = {0, 1, 2, 1, 3, 2, 4, 6, 5, 5, 6, 7, 0, 4, 1, 1, 4, 5,
                     2, 3, 6, 3, 7, 6, 0, 2, 4, 2, 6, 4, 1, 5, 3, 3, 5, 7};
    collider->SetSharedMesh(cube);
    const glm::quat held = piece->GetTransform().Rotation();

    // While kinematic and without gravity, the body must keep its tilted pose in mid-air.
    Frames(30);
    EXPECT_NEAR(piece->GetTransform().Position().y, 3, 1e-5);
    EXPECT_NEAR(glm::dot(piece->GetTransform().Rotation(), held), 1, 1e-5);

    body->useGravity = true;
    body->isKinematic = false;
    Frames(10);
    EXPECT_LT(piece->GetTransform().Position().y, 2.5f);
    float lowest = 3;
    for (int i = 0; i < 200; ++i) {
        rt.Frame();
        lowest = std::min(lowest, piece->GetTransform().Position().y);
    }
    // The centre of a unit cube is at least 0.5 above a plane it only touches, in whatever pose,
    // so 0.35 leaves 0.15 for sinking in on impact.
    EXPECT_GT(lowest, 0.35f);                                     // never through the ground
    EXPECT_NEAR(piece->GetTransform().Position().y, 0.5f, 0.06f); // lies on a face
    EXPECT_LT(glm::length(body->Velocity()), 0.05f);
    EXPECT_GT(glm::abs(glm::dot(piece->GetTransform().Rotation(), held)), 0); // it did turn over
    // A quaternion and its negative are the same rotation, hence the absolute value. Below 0.999
    // means a turn of more than about 5 degrees from the held pose.
    EXPECT_LT(glm::abs(glm::dot(piece->GetTransform().Rotation(), held)), 0.999f);
}

} // namespace
