#pragma once
#include "Engine/Animation/AnimationClip.h"
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A boolean parameter an animator offers, with its value before any rule sets it.
struct AnimatorParameter {
    std::string name;
    bool defaultValue = false;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("defaultValue", defaultValue);
    }
};

// Holds when the named parameter has `value`.
struct AnimatorCondition {
    std::string parameter;
    bool value = true;

    template <class V>
    void Fields(V& v) {
        v("parameter", parameter);
        v("value", value);
    }
};

// A state plays its clip while all its conditions hold; a state without conditions always holds.
struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    std::vector<AnimatorCondition> conditions;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("clip", clip);
        v("conditions", conditions);
    }
};

} // namespace Engine
