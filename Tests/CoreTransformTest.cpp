/*
 * Pins down the rotation conventions and the placement rules of transforms. Euler conversions and
 * LookAt run as parameterised round trips that compare the resulting rotation or direction, since
 * different angles can describe the same rotation. The parenting tests need a loaded scene, while
 * the LookAt ones work on an object outside any scene.
 */
#include "CoreTestKit.h"
#include "Engine/Core/MathUtil.h"
#include <gtest/gtest.h>
#include <ostream>

namespace {

using Engine::MathUtil::FromEuler;
using Engine::MathUtil::ToEuler;

// The tolerance is absolute and applies to each component, so angles of 0 and 360 do not count as
// equal.
void ExpectNear(glm::vec3 a, glm::vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The same rotation, whatever the sign of the quaternion.
void ExpectSameRotation(glm::quat a, glm::quat b) { EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f); }

// Angles and points print as numbers in test names and failures, not as raw bytes.
void Print(glm::vec3 v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }

// A type of its own, so that googletest finds the PrintTo below by the argument's namespace.
struct EulerCase {
    glm::vec3 angles;
};
void PrintTo(const EulerCase& c, std::ostream* out) { Print(c.angles, out); }

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, ReadsBackTheSameRotationWithAnglesIn0To360) {
    glm::quat q = FromEuler(GetParam().angles);
    glm::vec3 e = ToEuler(q);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(e[i], 0.0f);
        EXPECT_LT(e[i], 360.0f);
    }
    // Rotations are compared, not angles: {720, -720, 1080}, for one, can only come back as a turn
    // of nothing.
    ExpectSameRotation(FromEuler(e), q);
}

// Besides plain angles, the cases take pitch to exactly 90 and -90, where heading and roll turn
// about the same axis and cannot be told apart, and to just beside those points. Others start
// outside the 0 to 360 range.
INSTANTIATE_TEST_SUITE_P(Core, EulerRoundTrip,
                         ::testing::Values(EulerCase{{0, 0, 0}}, EulerCase{{30, 0, 0}}, EulerCase{{0, 200, 0}},
                                           EulerCase{{10, 20, 30}}, EulerCase{{-45, -120, 75}}, EulerCase{{90, 40, 25}},
                                           EulerCase{{-90, 40, 25}}, EulerCase{{89.99f, 10, 70}},
                                           EulerCase{{270.01f, 300, 359}}, EulerCase{{720, -720, 1080}}));

TEST(CoreEuler, ConventionOfTheWorld) {
    const glm::vec3 forward(0, 0, 1);
    ExpectNear(FromEuler({30, 0, 0}) * forward, {0, -0.5f, std::sqrt(3.0f) / 2}); // positive pitch: nose down
    ExpectNear(FromEuler({0, 90, 0}) * forward, {1, 0, 0});                       // heading 90: to the right
    ExpectNear(FromEuler({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});            // roll turns right to up
    // Roll first, then pitch, then heading.
    glm::quat composed = FromEuler({0, 90, 0}) * FromEuler({30, 0, 0}) * FromEuler({0, 0, 45});
    // A quaternion product applies its rightmost factor first, so this order means roll, pitch,
    // heading.
    ExpectSameRotation(FromEuler({30, 90, 45}), composed);
    // Negative angles come back a full turn higher: -10 + 360 = 350 and -30 + 360 = 330.
    ExpectNear(ToEuler(FromEuler({-10, -30, 0})), {350, 330, 0});
}

struct LookCase {
    glm::vec3 from, target, up;
};
void PrintTo(const LookCase& c, std::ostream* out) {
    *out << "from ";
    Print(c.from, out);
    *out << " to ";
    Print(c.target, out);
}

class LookAtRoundTrip : public ::testing::TestWithParam<LookCase> {};

TEST_P(LookAtRoundTrip, TurnsForwardToTheTargetAndKeepsUpUpwards) {
    const LookCase& c = GetParam();
    Engine::SceneObject object("Looker");
    Engine::Transform& t = object.GetTransform();
    t.SetPosition(c.from);
    t.LookAt(c.target, c.up);
    ExpectNear(t.Forward(), glm::normalize(c.target - c.from));
    // Looking straight up or down puts the object's up at a right angle to the wanted one, so zero
    // is allowed, with a little room for rounding.
    EXPECT_GE(glm::dot(t.Up(), c.up), -1e-5f);
    EXPECT_NEAR(glm::dot(t.Right(), t.Forward()), 0, 1e-5f);
    // Through Euler angles and back.
    t.SetEulerAngles(t.EulerAngles());
    // For the vertical cases this passes through a pitch of 90 either way, where the angles are
    // not unique but the direction must survive.
    ExpectNear(t.Forward(), glm::normalize(c.target - c.from));
}

INSTANTIATE_TEST_SUITE_P(Core, LookAtRoundTrip,
                         ::testing::Values(LookCase{{0, 0, 0}, {0, 0, 5}, {0, 1, 0}},
                                           LookCase{{1, 2, 3}, {-4, 0, 8}, {0, 1, 0}},
                                           LookCase{{0, 5, -8}, {0, 0, 0}, {0, 1, 0}},
                                           LookCase{{0, 0, 0}, {0, 10, 0}, {0, 1, 0}}, // straight up
                                           LookCase{{0, 0, 0}, {0, -3, 0}, {0, 1, 0}}, // straight down
                                           LookCase{{2, 0, 0}, {-2, 0, 0}, {0, 0, 1}}));

TEST(CoreTransform, SetParentKeepsOrKeepsNotTheWorldPlacement) {
    CoreTest::TestRuntime rt;
    Engine::SceneObject *parent = nullptr, *a = nullptr, *b = nullptr;
    rt.Load([&](Engine::Scene& s) {
        parent = s.CreateObject("Parent");
        parent->GetTransform().SetPosition({1, 2, 3});
        parent->GetTransform().SetEulerAngles({0, 90, 0});
        parent->GetTransform().SetLocalScale({2, 2, 2});
        a = s.CreateObject("A");
        b = s.CreateObject("B");
        // Both start with the same placement, so the results differ only by the second argument of
        // SetParent.
        for (auto* o : {a, b}) {
            o->GetTransform().SetPosition({5, 0, 0});
            o->GetTransform().SetEulerAngles({0, 30, 0});
        }
    });
    a->GetTransform().SetParent(&parent->GetTransform());
    ExpectNear(a->GetTransform().Position(), {5, 0, 0});
    ExpectNear(a->GetTransform().EulerAngles(), {0, 30, 0});
    // World scale stays 1 under a parent scaled by 2, so the local scale must have become 0.5.
    ExpectNear(a->GetTransform().LossyScale(), {1, 1, 1});

    b->GetTransform().SetParent(&parent->GetTransform(), false);
    ExpectNear(b->GetTransform().LocalPosition(), {5, 0, 0});
    // The local (5, 0, 0) doubles to (10, 0, 0), heading 90 turns it to (0, 0, -10), and the
    // parent's position brings it to (1, 2, -7).
    ExpectNear(b->GetTransform().Position(), {1, 2, 3 - 10}); // turned right by 90, scaled by 2
    // The headings add up: the parent's 90 and the local 30.
    ExpectNear(b->GetTransform().EulerAngles(), {0, 120, 0});

    // Back to the root, keeping the world placement.
    a->GetTransform().SetParent(nullptr);
    ExpectNear(a->GetTransform().LocalPosition(), {5, 0, 0});
    // Only b is left, so detaching a also took it off the parent's child list.
    EXPECT_EQ(parent->ChildCount(), 1u);
    // A parent cannot become a child of its own child.
    parent->GetTransform().SetParent(&b->GetTransform());
    // The request is refused and the parent stays a root; accepting it would close a loop in the
    // tree.
    EXPECT_EQ(parent->Parent(), nullptr);
}

TEST(CoreTransform, SetParentUnderAnInactiveParentDisablesAndBack) {
    CoreTest::TestRuntime rt;
    Engine::SceneObject* off = nullptr;
    CoreTest::Probe* p = nullptr;
    rt.Load([&](Engine::Scene& s) {
        off = s.CreateObject("Off");
        off->SetActive(false);
        p = CoreTest::AddProbe(s, "p");
    });
    // Drops the Awake and OnEnable of the load, leaving only what the reparenting causes.
    CoreTest::Journal().clear();
    p->GetTransform().SetParent(&off->GetTransform());
    EXPECT_FALSE(p->GetSceneObject().ActiveInHierarchy());
    p->GetTransform().SetParent(nullptr);
    // There is no second Awake: moving between parents switches the component off and on without
    // creating it again.
    EXPECT_EQ(CoreTest::Journal(), (std::vector<std::string>{"p.OnDisable", "p.OnEnable"}));
}

} // namespace
