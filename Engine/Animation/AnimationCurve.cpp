/*
 * Builds, evaluates and reads keyframe curves. The constructor sorts the keys by time, and
 * Evaluate relies on that order for its binary search, so code that edits `keys` directly has to
 * keep it. A field's JSON is either a curve file's name, whose curve is copied, or a list of keys
 * passed to AnimationCurve::Read.
 */
#include "Engine/Animation/AnimationCurve.h"
#include "Engine/Animation/CurveAsset.h"
#include "Engine/Core/FieldVisitor.h"
#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {
    // Stable, so keys with equal times keep their given order. Such a pair makes a step: at that
    // very time, between other keys, Evaluate returns the later key's value.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so they get a flat slope.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The two returns above guarantee that the key found has a neighbour before it and is not the
    // end.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    float span = k1.time - k0.time;
    if (span <= 0) return k1.value;
    // Tangents are per second while s runs from 0 to 1, hence the factor `span`. Linear from (0,
    // 0) to (2, 4) has slope 2; at time 1 the terms are 0 + 0.5 + 2 - 0.5 = 2.
    float s = (time - k0.time) / span, s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

AnimationCurve AnimationCurve::Read(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list of keys");
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < j.size(); ++i) {
        ctx.PushField("[" + std::to_string(i) + "]");
        const auto& e = j[i];
        Keyframe k;
        if (e.is_array()) {
            // The two-number form leaves both tangents at 0, so the curve is flat at that key.
            if (e.size() != 2 && e.size() != 4)
                ctx.Fail("expected [time, value] or [time, value, inTangent, outTangent]");
            float* parts[4] = {&k.time, &k.value, &k.inTangent, &k.outTangent};
            for (size_t p = 0; p < e.size(); ++p) Detail::ReadNumber(e[p], *parts[p], ctx);
        } else {
            FieldTraits<Keyframe>::Read(e, k, ctx);
        }
        // A file lists its keys in time order: a key out of place is an authoring slip, not a shape.
        if (!keys.empty() && k.time < keys.back().time)
            ctx.Fail(fmt::format("key time {} comes before the key before it ({}); list keys in time order", k.time,
                                 keys.back().time));
        keys.push_back(k);
        ctx.PopField();
    }
    return AnimationCurve(std::move(keys));
}

void FieldTraits<AnimationCurve>::Read(const nlohmann::json& j, AnimationCurve& dst, LoadContext& ctx) {
    if (j.is_string()) {
        auto asset =
            std::static_pointer_cast<CurveAsset>(ctx.FindAsset(CurveAsset::StaticType(), j.get<std::string>()));
        if (!asset) ctx.Fail("no curve named \"" + j.get<std::string>() + "\"");
        dst = asset->curve;
        return;
    }
    dst = AnimationCurve::Read(j, ctx);
}

} // namespace Engine
