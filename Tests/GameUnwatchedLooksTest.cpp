// What is only drawn (smoke, the clouds' breathing, a wreck's falling pieces) is done in a window
// and left undone in a run no one watches, and leaving it undone keeps the wreck's timing.
#include "CoreTestKit.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Render/ParticleSystem.h"
#include "Game/Buildings/DestroyedBuilding.h"
#include "Game/Fogs/ScaleCloudy.h"
#include <gtest/gtest.h>

namespace {

struct Looks {
    size_t smoke = 0;
    bool breathed = false;
    bool released = false;
    bool wreckStood = false; // at 1.5 s
    bool wreckGone = false;  // at 2.2 s
};

// 1.5 s of a scene with smoke, a breathing cloud and a wreck whose piece is let go after 1 s;
// the wreck goes at 2 s.
Looks Play(bool unwatched) {
    CoreTest::TestRuntime test;
    test.rt.SetUnwatched(unwatched);
    Engine::ParticleSystem* smoke = nullptr;
    Engine::SceneObject* cloud = nullptr;
    Engine::Rigidbody* piece = nullptr;
    test.Load([&](Engine::Scene& scene) {
        Engine::SceneObject* s = scene.CreateObject("Smoke");
        s->SetActive(false);
        smoke = s->AddComponent<Engine::ParticleSystem>();
        smoke->looping = true;
        smoke->rate = 10;
        smoke->lifetime = 5;
        s->SetActive(true);
        cloud = scene.CreateObject("Puffs");
        cloud->AddComponent<Game::ScaleCloudy>();
        Engine::SceneObject* wreck = scene.CreateObject("Wreck");
        wreck->SetActive(false);
        piece = scene.CreateObject("Piece", wreck)->AddComponent<Engine::Rigidbody>();
        piece->isKinematic = true;
        piece->useGravity = false;
        auto* w = wreck->AddComponent<Game::DestroyedBuilding>();
        w->duration = 1;
        w->_rbs = {piece};
        wreck->SetActive(true);
    });
    test.Frames(45);
    Looks looks{smoke->ParticleCount(), cloud->GetTransform().LocalScale() != glm::vec3(1),
                !piece->isKinematic || piece->useGravity, Engine::Find("Wreck") != nullptr};
    test.Frames(20);
    looks.wreckGone = Engine::Find("Wreck") == nullptr;
    return looks;
}

TEST(UnwatchedLooks, AWindowDrawsThemAndAnUnwatchedRunSkipsThem) {
    const Looks window = Play(false);
    EXPECT_GT(window.smoke, 0u);
    EXPECT_TRUE(window.breathed);
    EXPECT_TRUE(window.released);
    EXPECT_TRUE(window.wreckStood && window.wreckGone);

    const Looks unwatched = Play(true);
    EXPECT_EQ(unwatched.smoke, 0u);
    EXPECT_FALSE(unwatched.breathed);
    EXPECT_FALSE(unwatched.released);
    EXPECT_TRUE(unwatched.wreckStood && unwatched.wreckGone) << "the wreck still goes at the same moment";
}

} // namespace
