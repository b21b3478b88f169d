#include "Engine/Animation/AnimationCurve.h"
#include "Engine/Animation/CurveAsset.h"
#include "Engine/Assets/AssetReader.h"
#include "RenderTestKit.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Engine::AnimationCurve;
using Engine::Keyframe;

TEST(AnimationCurve, HermiteBetweenKeysAgainstHandValues) {
    // Keys (0, 0, out 1) and (2, 4, in -2): span 2, s = t / 2, and
    // value = h10(s)*2*1 + h01(s)*4 + h11(s)*2*(-2), h10 = s^3-2s^2+s, h01 = -2s^3+3s^2, h11 = s^3-s^2.
    AnimationCurve curve({{0, 0, 0, 1}, {2, 4, -2, 0}});
    struct Case {
        float t;
        float expected;
    } cases[] = {
        {0.5f, 0.28125f + 0.625f + 0.1875f}, // s = .25: h10 .140625, h01 .15625, h11 -.046875
        {1.0f, 0.25f + 2.0f + 0.5f},         // s = .5:  h10 .125,    h01 .5,     h11 -.125
        {1.5f, 0.09375f + 3.375f + 0.5625f}, // s = .75: h10 .046875, h01 .84375, h11 -.140625
    };
    for (auto& c : cases) EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-5f) << "t = " << c.t;
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 4);
}

TEST(AnimationCurve, EndsAreClampedAndEdgeCasesHold) {
    AnimationCurve curve({{1, 3, 5, 5}, {2, 7, 5, 5}, {4, -1, 0, 0}});
    EXPECT_FLOAT_EQ(curve.Evaluate(-10), 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 7);
    EXPECT_FLOAT_EQ(curve.Evaluate(4), -1);
    EXPECT_FLOAT_EQ(curve.Evaluate(99), -1);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);
    EXPECT_FLOAT_EQ(AnimationCurve({{0.5f, 2, 0, 0}}).Evaluate(0.1f), 2);
    // Linear keys give a straight line; flat tangents give the smooth S.
    AnimationCurve line = AnimationCurve::Linear(0, 1, 1, 3);
    for (float t : {0.1f, 0.5f, 0.9f}) EXPECT_NEAR(line.Evaluate(t), 1 + 2 * t, 1e-5f);
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);
    // Keys out of order are sorted, so the curve does not depend on the authoring order.
    AnimationCurve shuffled({{2, 4, -2, 0}, {0, 0, 0, 1}});
    EXPECT_NEAR(shuffled.Evaluate(1), 2.75f, 1e-5f);
}

// A curve as a component field: a list of short or long keys, or the name of a curve file.
struct Holder {
    AnimationCurve easing;
    template <class V>
    void Fields(V& v) {
        v("easing", easing);
    }
};

TEST(AnimationCurve, ReadAsAFieldInlineOrByName) {
    RenderTest::TempAssets assets("anim-curve");
    assets.Write("Curves/Arc.json", R"({"keys": [[0, 0, 0, 8], [0.5, 2], [1, 0, -8, 0]]})");
    assets.Write("Curves/Broken.json", R"({"keys": [[0, 0, 1]]})");
    assets.Write("Curves/Shuffled.json", R"({"keys": [[0, 0], [1, 1], [0.5, 2]]})");
    auto arc = assets.library.Load<Engine::CurveAsset>("Arc");
    ASSERT_EQ(arc->curve.keys.size(), 3u);
    EXPECT_FLOAT_EQ(arc->curve.keys[0].outTangent, 8);
    EXPECT_FLOAT_EQ(arc->curve.Evaluate(0.5f), 2);
    try {
        assets.library.Load<Engine::CurveAsset>("Broken");
        ADD_FAILURE() << "a three-number key loaded";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("[time, value]"), std::string::npos) << e.what();
    }
    try {
        assets.library.Load<Engine::CurveAsset>("Shuffled");
        ADD_FAILURE() << "keys out of time order loaded";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Curves/Shuffled.json: keys[2]: key time 0.5 comes before"),
                  std::string::npos)
            << e.what();
    }
    // As a field: inline short and long keys, or a curve file's name (copied).
    Engine::AssetReader reader(assets.library, "Scenes/Test.json", false);
    Holder inline_, named;
    Engine::FieldTraits<Holder>::Read(nlohmann::json::parse(R"({"easing": [[0, 1], {"time": 1, "value": 3}]})"),
                                      inline_, reader);
    EXPECT_FLOAT_EQ(inline_.easing.Evaluate(0.5f), 2);
    Engine::FieldTraits<Holder>::Read(nlohmann::json::parse(R"({"easing": "Arc"})"), named, reader);
    EXPECT_FLOAT_EQ(named.easing.Evaluate(0.5f), 2);
    named.easing.keys[1].value = 5;
    EXPECT_FLOAT_EQ(arc->curve.Evaluate(0.5f), 2) << "a field gets its own copy";
}

} // namespace
