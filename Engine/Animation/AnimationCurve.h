#pragma once
#include "Engine/Animation/Keyframe.h"
#include "Engine/Core/FieldTraits.h"
#include <vector>

namespace Engine {

// A float over time through keys, cubic Hermite between neighbours, held flat before the first key
// and after the last. No keys: 0.
//
// As a field (or in Assets/Curves/<Name>.json under "keys") a curve is a list of keys, each
// [time, value], [time, value, inTangent, outTangent] or {"time": .., "value": .., "inTangent": ..,
// "outTangent": ..}; keys are listed in time order (a file that does not is refused). A field may instead name a curve file:
// "easing": "RocketArc" copies that curve.
class AnimationCurve {
public:
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> k);
    // Straight from (t0, v0) to (t1, v1), and 0 .. 1 smoothstep-like with flat ends.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    size_t Length() const { return keys.size(); }
    float EndTime() const { return keys.empty() ? 0 : keys.back().time; }

    // Reads the list form described above (not the named-file form).
    static AnimationCurve Read(const nlohmann::json& j, LoadContext& ctx);
};

template <>
struct FieldTraits<AnimationCurve> {
    static std::string Name() { return "curve"; }
    static void Copy(const AnimationCurve& src, AnimationCurve& dst, const RemapTable&) { dst = src; }
    static void Read(const nlohmann::json& j, AnimationCurve& dst, LoadContext& ctx);
};

} // namespace Engine
