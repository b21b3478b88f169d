/*
 * Checks that animation clips move, scale, tint and switch scene objects, and that Animation and
 * Animator play them in time. Most tests build an AnimatedObject and a clip of simple curves whose
 * values can be worked out by hand, then pose it by sampling, by stepping a component or by
 * running frames. The component tests fill in the clip or states while the root is inactive, so
 * that everything is in place when it becomes live. The last test loads clips from JSON files
 * instead.
 */
#include "CoreTestKit.h"
#include "Engine/Animation/Animation.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Render/MeshRenderer.h"
#include "RenderTestKit.h"
#include <gtest/gtest.h>

namespace {

using Engine::AnimatedProperty;
using Engine::AnimationClip;
using Engine::AnimationCurve;

std::shared_ptr<AnimationClip> Clip(float length, bool loop, std::vector<Engine::ClipCurve> curves) {
    auto clip = std::make_shared<AnimationClip>();
    clip->length = length;
    clip->loop = loop;
    clip->curves = std::move(curves);
    return clip;
}

// A root with a child "Lid" that carries a renderer, as launcher and arrow templates do.
struct AnimatedObject {
    AnimatedObject() {
        test.Load([](Engine::Scene& scene) {
            Engine::SceneObject* root = scene.CreateObject("Launcher");
            scene.CreateObject("Lid", root)->AddComponent<Engine::MeshRenderer>();
        });
        // The objects are made inside the load callback, so they are looked up by name once the
        // scene is there.
        root = Engine::Find("Launcher");
        lid = &root->GetTransform().Find("Lid")->GetSceneObject();
    }
    CoreTest::TestRuntime test; // 1/30 s frames
    Engine::SceneObject* root = nullptr;
    Engine::SceneObject* lid = nullptr;
};

TEST(AnimationClip, AnimatesPositionAndActiveStateOnAChildPath) {
    AnimatedObject o;
    // The Active curve holds 1 up to 0.5 and falls to 0 by 0.5001, close to a step. The third
    // curve names a child that does not exist, and sampling must pass over it without disturbing
    // the others.
    auto clip = Clip(1, false,
                     {{"Lid", AnimatedProperty::PositionY, AnimationCurve::Linear(0, 0, 1, 2)},
                      {"Lid", AnimatedProperty::Active, AnimationCurve({{0, 1}, {0.5f, 1}, {0.5001f, 0}})},
                      {"Missing/Child", AnimatedProperty::PositionX, AnimationCurve::Linear(0, 0, 1, 1)}});
    // X and Z are not zero, so a clip that reset the axes it does not animate would be noticed.
    o.lid->GetTransform().SetLocalPosition({3, 0, 4});
    clip->Sample(*o.root, 0.25f);
    EXPECT_EQ(o.lid->GetTransform().LocalPosition(), glm::vec3(3, 0.5f, 4)) << "only the animated axis moves";
    EXPECT_TRUE(o.lid->ActiveSelf());
    clip->Sample(*o.root, 0.75f);
    EXPECT_FLOAT_EQ(o.lid->GetTransform().LocalPosition().y, 1.5f);
    EXPECT_FALSE(o.lid->ActiveSelf());
    // Going back in time must work too: the pose depends on the time given, and the path must
    // still find the lid while it is inactive.
    clip->Sample(*o.root, 0.1f);
    EXPECT_TRUE(o.lid->ActiveSelf());
}

TEST(AnimationClip, AnimationComponentPlaysOnceStopsAndLoops) {
    AnimatedObject o;
    o.root->SetActive(false);
    auto* animation = o.root->AddComponent<Engine::Animation>();
    // The empty path means the object that carries the component. The scale at time t is 1 + 2t.
    animation->clip = Clip(0.5f, false, {{"", AnimatedProperty::ScaleX, AnimationCurve::Linear(0, 1, 0.5f, 2)}});
    EXPECT_FALSE(animation->IsPlaying());
    o.root->SetActive(true);
    EXPECT_TRUE(animation->IsPlaying()) << "playAutomatically starts it when it becomes live";
    o.test.Frames(8); // 0.27 s of a 0.5 s clip
    EXPECT_TRUE(animation->IsPlaying());
    // Eight frames would give about 1.53; the bound of 1.3 is reached at 0.15 s and leaves room
    // for a late first frame.
    EXPECT_GT(o.root->GetTransform().LocalScale().x, 1.3f);
    // 18 frames in all make 0.6 s, past the end of the clip.
    o.test.Frames(10);
    EXPECT_FLOAT_EQ(o.root->GetTransform().LocalScale().x, 2) << "held at the end";
    EXPECT_FALSE(animation->IsPlaying());

    animation->clip->loop = true;
    animation->Play();
    EXPECT_FLOAT_EQ(o.root->GetTransform().LocalScale().x, 1) << "Play poses the start at once";
    // Stepped by hand with no frames between, so the time is exactly 0.6 s; wrapped to 0.1 s, the
    // scale is 1 + 2 * 0.1 = 1.2.
    for (int i = 0; i < 3; ++i) animation->Step(0.2f);
    EXPECT_NEAR(o.root->GetTransform().LocalScale().x, 1.2f, 1e-4f) << "0.6 s wraps to 0.1 s";
    animation->Stop();
    animation->Step(0.2f);
    EXPECT_NEAR(o.root->GetTransform().LocalScale().x, 1.2f, 1e-4f) << "a stopped clip leaves the pose";
}

TEST(AnimationClip, ColourChannelsReachTheRendererTint) {
    AnimatedObject o;
    auto* renderer = o.lid->GetComponent<Engine::MeshRenderer>();
    renderer->color = {0.2f, 0.4f, 0.6f, 1};
    auto clip = Clip(1, false, {{"Lid", AnimatedProperty::ColorA, AnimationCurve::Linear(0, 1, 1, 0)}});
    clip->Sample(*o.root, 0.25f);
    // Alpha falls from 1 to 0 over a second, so 0.25 s gives 0.75, while red, green and blue keep
    // the renderer's own values.
    EXPECT_EQ(renderer->color, glm::vec4(0.2f, 0.4f, 0.6f, 0.75f));
}

TEST(AnimationClip, AnimatorSwitchesClipsOnABool) {
    AnimatedObject o;
    auto idle = Clip(1, true, {{"Lid", AnimatedProperty::PositionY, AnimationCurve::Linear(0, 0, 1, 0)}});
    // Idle holds the lid at 0 and Recharge moves it from -1 to -2, so the height alone tells which
    // clip is posing it.
    auto recharge = Clip(1, false, {{"Lid", AnimatedProperty::PositionY, AnimationCurve::Linear(0, -1, 1, -2)}});
    o.root->SetActive(false);
    auto* animator = o.root->AddComponent<Engine::Animator>();
    animator->parameters = {{"IsIdle", true}};
    animator->states = {{"Idle", idle, {{"IsIdle", true}}}, {"Recharge", recharge, {{"IsIdle", false}}}};
    o.root->SetActive(true);
    const int isIdle = Engine::Animator::StringToHash("IsIdle");
    // The second string is put together at run time, so the hash must come from the characters and
    // not from the address of a literal.
    EXPECT_EQ(isIdle, Engine::Animator::StringToHash(std::string("Is") + "Idle"));
    EXPECT_TRUE(animator->GetBool(isIdle)) << "authored default";

    animator->Step(0.1f);
    EXPECT_EQ(animator->CurrentState()->name, "Idle");
    animator->SetBool(isIdle, false);
    animator->Step(0.1f);
    EXPECT_EQ(animator->CurrentState()->name, "Recharge");
    // The step that enters a state poses its start without advancing it: exactly -1, not -1.1.
    EXPECT_FLOAT_EQ(o.lid->GetTransform().LocalPosition().y, -1) << "a new state starts its clip at 0";
    animator->Step(0.5f);
    EXPECT_FLOAT_EQ(o.lid->GetTransform().LocalPosition().y, -1.5f);
    animator->SetBool("IsIdle", true);
    animator->Step(0.1f);
    EXPECT_EQ(animator->CurrentState()->name, "Idle");
    EXPECT_FLOAT_EQ(o.lid->GetTransform().LocalPosition().y, 0);

    // Driven by the frame loop too: a frame later the parameter's state is showing.
    animator->SetBool(isIdle, false);
    // Entering the state poses -1, so a second frame is needed to get below it.
    o.test.Frames(2);
    EXPECT_EQ(animator->CurrentState()->name, "Recharge");
    EXPECT_LT(o.lid->GetTransform().LocalPosition().y, -1);
}

TEST(AnimationClip, ClipFilesLoadWithTheirLengthAndRejectUnknownProperties) {
    RenderTest::TempAssets assets("anim-clip");
    // Bob gives no length, so the loader has to work it out from the keys.
    assets.Write("Clips/Bob.json", R"({"loop": true, "curves": [
        {"path": "Lid", "property": "localEulerAngles.z", "keys": [[0, 0], [0.8, 30]]},
        {"path": "", "property": "active", "keys": [[0, 1]]}]})");
    assets.Write("Clips/Odd.json", R"({"curves": [{"path": "", "property": "localRotation.w", "keys": [[0, 0]]}]})");
    auto bob = assets.library.Load<AnimationClip>("Bob");
    EXPECT_FLOAT_EQ(bob->length, 0.8f) << "the last key's time";
    EXPECT_TRUE(bob->loop);
    ASSERT_EQ(bob->curves.size(), 2u);
    EXPECT_EQ(bob->curves[0].property, AnimatedProperty::EulerZ);
    // Caught by hand because the message is checked too: it must name the property that was not
    // understood.
    try {
        assets.library.Load<AnimationClip>("Odd");
        ADD_FAILURE() << "an unknown property loaded";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("localRotation.w"), std::string::npos) << e.what();
    }
}

} // namespace
