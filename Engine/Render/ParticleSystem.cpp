/*
 * Simulates particles on the CPU, from emission to death. Play resets the cycle and emits the
 * burst; LateUpdate then feeds frame time to Step, which ages and removes old particles before
 * emitting new ones. Two flags carry the state: emission can end while the system still counts as
 * playing, until its last particle dies.
 */
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Random/Random.h"
#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <numbers>

namespace Engine {

SKY_REGISTER_COMPONENT(ParticleSystem);

void ParticleSystem::Awake() { _random = seed != 0 ? RandomGenerator(uint64_t(seed)) : Random::NewCosmeticGenerator(); }

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

// Step is what normally ends playing once the last particle dies, so the flag is cleared by hand
// here.
void ParticleSystem::OnDisable() {
    // Switched off means gone from view: showing the object again starts the effect afresh.
    Stop();
    Clear();
    _playing = false;
}

// Particles are only drawn: a run no one watches neither emits nor ages them.
void ParticleSystem::LateUpdate() {
    if (!Runtime::Current().Unwatched()) Step(Runtime::Current().time.deltaTime);
}

// A system that was stopped but still has particles in the air restarts, and keeps those
// particles.
void ParticleSystem::Play() {
    if (_playing && _emitting) return;
    _playing = true;
    _emitting = true;
    _cycleTime = 0;
    _rateDebt = 0;
    if (!Runtime::Current().Unwatched()) Emit(burstCount);
}

void ParticleSystem::Stop() { _emitting = false; }

// Ageing comes before emission, so new particles are not aged by the step that creates them.
void ParticleSystem::Step(float dt) {
    if (dt < 0) dt = 0;
    for (Particle& p : _particles) Age(p, dt);
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    while (_emitting && dt > 0) {
        // Cuts the step at the cycle's end. With duration 1, 0.75 elapsed and dt 0.5, this pass
        // covers 0.25, and a looping system spends the other 0.25 in its next cycle.
        float span = std::min(dt, std::max(duration - _cycleTime, 0.0f));
        // Carries fractions over: at rate 10, a step of 0.25 owes 2.5, emits 2 and keeps 0.5, so
        // the next such step emits 3.
        _rateDebt += rate * span;
        int due = int(_rateDebt);
        _rateDebt -= float(due);
        Emit(due);
        _cycleTime += span;
        dt -= span;
        if (_cycleTime < duration) break;
        // With a zero duration the span is 0 and dt would never shrink, so looping must end here.
        if (!looping || duration <= 0) {
            _emitting = false;
            break;
        }
        _cycleTime = 0;
        Emit(burstCount);
    }
    if (!_emitting && _particles.empty()) _playing = false;
}

void ParticleSystem::Age(Particle& p, float dt) const {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    p.size = startSize + (endSize - startSize) * t;
    p.color = startColor + (endColor - startColor) * t;
}

glm::vec3 ParticleSystem::RandomDirection() {
    glm::vec3 axis = glm::length(direction) > 0 ? glm::normalize(direction) : glm::vec3(0, 1, 0);
    float cosMax = std::cos(glm::radians(std::clamp(spread, 0.0f, 180.0f)));
    float cosTheta = 1 - _random.Value() * (1 - cosMax); // uniform over the cap
    float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    float phi = _random.Value() * 2 * std::numbers::pi_v<float>;
    // The helper must not be parallel to the axis, or the cross product would vanish and could not
    // be normalised.
    glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    glm::vec3 u = glm::normalize(glm::cross(axis, helper)), w = glm::cross(axis, u);
    return axis * cosTheta + (u * std::cos(phi) + w * std::sin(phi)) * sinTheta;
}

void ParticleSystem::Emit(int count) {
    // At the particle limit the count is zero or less and nothing is emitted.
    count = std::min(count, std::max(maxParticles, 0) - int(_particles.size()));
    const Transform& t = GetTransform();
    for (int i = 0; i < count; ++i) {
        Particle p;
        glm::vec3 dir = RandomDirection();
        // The cube root spreads starting points evenly by volume rather than crowding them at the
        // centre.
        glm::vec3 offset =
            shapeRadius > 0 ? RandomDirection() * shapeRadius * std::cbrt(_random.Value()) : glm::vec3(0);
        float s = speed * (1 - std::clamp(speedVariation, 0.0f, 1.0f) * _random.Value());
        if (worldSpace) {
            // Velocity is only rotated, so the object's scale does not change the speed.
            p.position = t.TransformPoint(offset);
            p.velocity = t.Rotation() * dir * s;
        } else {
            p.position = offset;
            p.velocity = dir * s;
        }
        p.lifetime = lifetime;
        // Ageing by zero sets the starting size and colour.
        Age(p, 0);
        _particles.push_back(p);
    }
}

void ParticleSystem::CheckFields(LoadContext& ctx) const {
    // Zero is fine for a one-shot system, which then emits just its burst.
    ctx.Require(duration >= 0, "duration", "expected 0 seconds or more");
    ctx.Require(!looping || duration > 0, "duration", "a looping system needs a duration above 0");
    // Beyond these a system would allocate without end or overflow its count of particles due.
    ctx.Require(burstCount >= 0 && burstCount <= maxCount, "burstCount", fmt::format("expected 0 to {}", maxCount));
    ctx.Require(rate >= 0 && rate <= float(maxCount), "rate", fmt::format("expected 0 to {} per second", maxCount));
    ctx.Require(lifetime > 0, "lifetime", "expected a lifetime above 0 seconds");
    ctx.Require(maxParticles >= 0 && maxParticles <= maxCount, "maxParticles",
                fmt::format("expected 0 to {}", maxCount));
}

} // namespace Engine
