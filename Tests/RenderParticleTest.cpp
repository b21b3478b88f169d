/*
 * Checks the particle system by stepping it by hand through bursts, steady emission, looping,
 * stopping, motion and reactivation. An Emitter loads a scene with one system and tunes it before
 * activation, so that it starts with the authored values. The tests then advance it with Step and
 * read the particle count or the particles themselves.
 */
#include "CoreTestKit.h"
#include "Engine/Random/Random.h"
#include "Engine/Render/ParticleSystem.h"
#include <gtest/gtest.h>

namespace {

using Engine::ParticleSystem;

struct Emitter {
    explicit Emitter(std::function<void(ParticleSystem&)> tune) {
        test.Load([&](Engine::Scene& scene) {
            Engine::SceneObject* o = scene.CreateObject("Smoke");
            // Activation is what starts the system playing, so the object stays inactive until
            // `tune` has run; otherwise the burst could leave with the default settings.
            o->SetActive(false);
            system = o->AddComponent<ParticleSystem>();
            tune(*system);
            o->SetActive(true);
        });
    }
    // The component lives in this runtime's scene, so `system` must not be used once the Emitter
    // is gone.
    CoreTest::TestRuntime test;
    ParticleSystem* system = nullptr;
};

TEST(RenderParticles, BurstAndRateEmitTheAuthoredCounts) {
    Emitter e([](ParticleSystem& s) {
        s.burstCount = 12;
        s.rate = 10;
        s.duration = 1;
        s.lifetime = 5;
        s.seed = 7;
    });
    EXPECT_TRUE(e.system->IsPlaying());
    EXPECT_EQ(e.system->ParticleCount(), 12u) << "the burst leaves at Play";
    // Each quarter second owes 2.5 particles, so the fraction has to carry over between steps for
    // the total to reach 12 + 10 = 22.
    for (int i = 0; i < 4; ++i) e.system->Step(0.25f);
    EXPECT_EQ(e.system->ParticleCount(), 22u) << "then ten a second for one second";
    e.system->Step(1);
    EXPECT_EQ(e.system->ParticleCount(), 22u) << "a one-shot emits nothing after its duration";
    // This reaches 6 s: the last particles left by 1 s and live for 5.
    e.system->Step(4);
    EXPECT_EQ(e.system->ParticleCount(), 0u);
    EXPECT_FALSE(e.system->IsPlaying()) << "over once everything emitted has died";
}

TEST(RenderParticles, LoopingRepeatsTheBurstAndStopLetsParticlesLiveOut) {
    Emitter e([](ParticleSystem& s) {
        s.looping = true;
        s.burstCount = 5;
        s.duration = 0.5f;
        s.lifetime = 0.75f;
        s.maxParticles = 100;
        s.seed = 3;
    });
    e.system->Step(0.5f);
    EXPECT_EQ(e.system->ParticleCount(), 10u);
    e.system->Step(0.5f); // the first five die at 0.75 s; a third burst leaves at 1 s
    EXPECT_EQ(e.system->ParticleCount(), 10u);
    e.system->Stop();
    EXPECT_FALSE(e.system->IsEmitting());
    e.system->Step(0.5f);
    // At 1.5 s the burst from 0.5 s is gone, having died at 1.25 s, while the one from 1 s lives
    // until 1.75 s.
    EXPECT_EQ(e.system->ParticleCount(), 5u);
    e.system->Step(0.5f);
    EXPECT_EQ(e.system->ParticleCount(), 0u);
    EXPECT_FALSE(e.system->IsPlaying());
}

TEST(RenderParticles, ParticlesMoveFallAndFadeOverTheirLife) {
    Emitter e([](ParticleSystem& s) {
        s.burstCount = 50;
        s.speed = 3;
        s.spread = 20;
        s.gravity = 1;
        s.lifetime = 2;
        s.startSize = 1;
        s.endSize = 0;
        s.seed = 11;
    });
    e.system->GetTransform().SetPosition({1, 2, 3}); // emitted already: world-space particles stay put
    e.system->Step(1);
    for (const auto& p : e.system->Particles()) {
        glm::vec3 moved = p.position; // from the origin, where the object stood when they left
        // The slowest rise starts at 3 * cos(20 degrees) = 2.82, and one whole-second step can
        // take off at most 1, which leaves 1.82.
        EXPECT_GT(moved.y, 1.8f) << "up at 3 m/s within 20 degrees of up, one second of 1 m/s2 fall";
        EXPECT_LT(glm::length(glm::vec2(moved.x, moved.z)), 3 * std::sin(glm::radians(20.0f)) + 1e-4f);
        // One of the two seconds of life has passed, so size is halfway from 1 to 0 and alpha has
        // faded by half.
        EXPECT_FLOAT_EQ(p.size, 0.5f);
        EXPECT_FLOAT_EQ(p.color.a, 0.5f);
        // Upward speed must lie between 2.82 - 1 and 3 - 1. The expected value is the middle of
        // that band and the tolerance half its width.
        EXPECT_NEAR(p.velocity.y, (3 + 3 * std::cos(glm::radians(20.0f))) / 2 - 1,
                    3 * (1 - std::cos(glm::radians(20.0f))) / 2 + 1e-4f);
    }
}

TEST(RenderParticles, SameSeedSameParticlesAndReactivationRestarts) {
    auto positions = [](uint64_t master) {
        Emitter e([&](ParticleSystem& s) {
            // The seed is set inside `tune` because by then the Emitter's own runtime exists, and
            // the system has not yet been activated to draw from it.
            Engine::Random::Seed(master);
            s.burstCount = 8;
            s.spread = 180;
            s.seed = 0; // from the engine's random source
        });
        e.system->Step(0.5f);
        std::vector<glm::vec3> out;
        for (auto& p : e.system->Particles()) out.push_back(p.position);
        return out;
    };
    EXPECT_EQ(positions(42), positions(42));
    EXPECT_NE(positions(42), positions(43));

    Emitter e([](ParticleSystem& s) {
        s.burstCount = 4;
        s.lifetime = 10;
        s.seed = 1;
    });
    e.system->Step(1);
    e.system->GetSceneObject().SetActive(false);
    EXPECT_EQ(e.system->ParticleCount(), 0u) << "hidden effects vanish";
    e.system->GetSceneObject().SetActive(true);
    EXPECT_EQ(e.system->ParticleCount(), 4u) << "and play afresh when shown";
}

} // namespace
