#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Random/RandomGenerator.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Particle.h"
#include <memory>
#include <vector>

namespace Engine {

// A simple emitter, simulated headless in the late pass of each frame with game time, so the
// backend only draws the live particles (Particles()) with `material`.
//
// A play emits `burstCount` particles at once, then `rate` per second for `duration` seconds; a
// looping system starts over after each duration, burst included. Particles leave from within
// `shapeRadius` of the object, inside a cone of half-angle `spread` degrees around `direction`
// (in the object's frame; 180 sends them every way), at `speed` less up to `speedVariation` of it.
// They fall with `gravity` (m/s²), and their size and colour go from the start to the end values
// over their life. With `worldSpace` they stay where they were emitted; otherwise they are local to
// the object and follow it.
//
// Random numbers come from a generator of its own: `seed` when not 0, otherwise the next
// cosmetic generator of the engine's random source, so a seeded run repeats exactly and effects
// never move the rules' numbers.
class ParticleSystem : public Behaviour {
    SKY_COMPONENT(ParticleSystem, Behaviour)
public:
    std::shared_ptr<Material> material;
    bool playOnAwake = true; // plays each time the system becomes live
    bool looping = false;
    float duration = 1;
    int burstCount = 10;
    float rate = 0;
    float lifetime = 1;
    float speed = 2;
    float speedVariation = 0;
    float spread = 30;
    glm::vec3 direction{0, 1, 0};
    float shapeRadius = 0;
    float gravity = 0;
    float startSize = 0.2f;
    float endSize = 0;
    glm::vec4 startColor{1};
    glm::vec4 endColor{1, 1, 1, 0};
    int maxParticles = 500;
    static constexpr int maxCount = 100000; // the most particles, burst or rate a file may ask for
    bool worldSpace = true;
    int seed = 0;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("material", material);
        v("playOnAwake", playOnAwake);
        v("looping", looping);
        v("duration", duration);
        v("burstCount", burstCount);
        v("rate", rate);
        v("lifetime", lifetime);
        v("speed", speed);
        v("speedVariation", speedVariation);
        v("spread", spread);
        v("direction", direction);
        v("shapeRadius", shapeRadius);
        v("gravity", gravity);
        v("startSize", startSize);
        v("endSize", endSize);
        v("startColor", startColor);
        v("endColor", endColor);
        v("maxParticles", maxParticles);
        v("worldSpace", worldSpace);
        v("seed", seed);
    }
    void CheckFields(LoadContext& ctx) const override;

    // Starts emitting from the beginning (the burst is emitted at once); no effect while playing.
    void Play();
    // Ends emission; particles in the air live out their lifetime.
    void Stop();
    void Clear() { _particles.clear(); }
    // From Play until Stop, or until a one-shot system has emitted everything and all of it died.
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _emitting; }
    const std::vector<Particle>& Particles() const { return _particles; }
    size_t ParticleCount() const { return _particles.size(); }

    // Moves the simulation on by `dt` seconds (the late pass does this with the frame's game time).
    void Step(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Emit(int count);
    glm::vec3 RandomDirection();
    void Age(Particle& p, float dt) const;

    std::vector<Particle> _particles;
    RandomGenerator _random;
    bool _playing = false;
    bool _emitting = false;
    float _cycleTime = 0;
    float _rateDebt = 0; // fraction of a particle owed by the rate
};

} // namespace Engine
