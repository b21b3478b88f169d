/*
 * Chooses a state from boolean parameters and plays its clip on the animator's own object. Step
 * selects first, then advances or restarts the elapsed time, then samples, so a parameter set
 * before the late pass shows in the same frame.
 */
#include "Engine/Animation/Animator.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include <cstdint>

namespace Engine {

SKY_REGISTER_COMPONENT(Animator);

int Animator::StringToHash(const std::string& name) {
    // FNV-1a: stable across runs and platforms, unlike std::hash.
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return int(h);
}

bool Animator::GetBool(int id) const {
    auto it = _values.find(id);
    // A parameter that was never set reads as false.
    return it != _values.end() && it->second;
}

const AnimatorState* Animator::CurrentState() const {
    return _current >= 0 && size_t(_current) < states.size() ? &states[size_t(_current)] : nullptr;
}

void Animator::Awake() {
    for (auto& p : parameters) {
        int id = StringToHash(p.name);
        // Keeps a value that SetBool stored before Awake ran.
        if (!_values.count(id)) _values[id] = p.defaultValue;
    }
}

int Animator::SelectState() const {
    for (size_t i = 0; i < states.size(); ++i) {
        bool holds = true;
        for (auto& c : states[i].conditions)
            if (GetBool(c.parameter) != c.value) holds = false;
        // A state without conditions gets here too, so states listed after it are never chosen.
        if (holds) return int(i);
    }
    return -1;
}

void Animator::Step(float dt) {
    int next = SelectState();
    if (next != _current) {
        _current = next;
        // The new clip is sampled at time 0; this step's `dt` is not added.
        _elapsed = 0;
    } else {
        _elapsed += dt * speed;
    }
    const AnimatorState* state = CurrentState();
    if (state && state->clip) state->clip->Sample(GetSceneObject(), state->clip->ClipTime(_elapsed));
}

void Animator::LateUpdate() { Step(Runtime::Current().time.deltaTime); }

} // namespace Engine
