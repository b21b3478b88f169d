#pragma once
#include "Engine/Animation/AnimatorState.h"
#include "Engine/Core/Component.h"
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

// Boolean parameters select which authored clip plays: in the late pass of every frame the first
// state (in authored order) whose conditions hold becomes current; a change of state starts its
// clip from the beginning. For example "IsIdle" true → "Idle", false → "Recharge":
//   "parameters": [{"name": "IsIdle", "defaultValue": true}],
//   "states": [{"name": "Idle", "clip": "LauncherIdle", "conditions": [{"parameter": "IsIdle", "value": true}]},
//              {"name": "Recharge", "clip": "LauncherRecharge", "conditions": [{"parameter": "IsIdle", "value": false}]}]
// Parameter values survive the animator being switched off and on. No state holding: no clip plays.
class Animator : public Behaviour {
    SKY_COMPONENT(Animator, Behaviour)
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    float speed = 1;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("parameters", parameters);
        v("states", states);
        v("speed", speed);
    }

    // The identifier of a parameter name; the same in every runtime and every run.
    static int StringToHash(const std::string& name);

    void SetBool(const std::string& name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value) { _values[id] = value; }
    bool GetBool(const std::string& name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;

    // Null before the first late pass or when no state holds.
    const AnimatorState* CurrentState() const;

    // Picks the state and moves its clip on by `dt` seconds (the late pass uses the frame's game time).
    void Step(float dt);

    void Awake() override;
    void LateUpdate() override;

private:
    int SelectState() const;

    std::unordered_map<int, bool> _values;
    int _current = -1;
    float _elapsed = 0;
};

} // namespace Engine
