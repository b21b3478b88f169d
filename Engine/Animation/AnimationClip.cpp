/*
 * Poses a tree of scene objects from a clip and reads clip files into assets. Sample evaluates the
 * curves into one Pose per target object, where a bit mask records which channels were driven, and
 * then Apply merges those channels over the object's current values. Play time has to go through
 * ClipTime first, since Sample neither wraps nor limits the time it is given. ReadClip fills the
 * clip through its Fields and then settles its length.
 */
#include "Engine/Animation/AnimationClip.h"
#include "Engine/Core/AssetTypeRegistry.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/FieldVisitor.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/ColorTarget.h"
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace Engine {

namespace {

// What the curves of one target object ask for, written once all are evaluated.
struct Pose {
    SceneObject* object = nullptr;
    glm::vec3 position{0}, euler{0}, scale{0};
    glm::vec4 color{0};
    int positionMask = 0, eulerMask = 0, scaleMask = 0, colorMask = 0;
    // -1 means no curve drives the active flag; 0 and 1 are the wanted state.
    int active = -1;
};

template <class Vec>
void Set(Vec& v, int& mask, int axis, float value) {
    v[axis] = value;
    mask |= 1 << axis;
}

// Takes only the masked axes from `wanted`: mask 5 replaces x and z and keeps the current y.
template <class Vec>
Vec Merge(Vec current, Vec wanted, int mask) {
    for (int i = 0; i < Vec::length(); ++i)
        if (mask & (1 << i)) current[i] = wanted[i];
    return current;
}

ColorTarget* FindColorTarget(SceneObject& object) {
    for (auto& c : object.Components())
        if (auto* target = dynamic_cast<ColorTarget*>(c.get())) return target;
    return nullptr;
}

void Apply(const Pose& p) {
    Transform& t = p.object->GetTransform();
    if (p.positionMask) t.SetLocalPosition(Merge(t.LocalPosition(), p.position, p.positionMask));
    if (p.eulerMask) t.SetLocalEulerAngles(Merge(t.LocalEulerAngles(), p.euler, p.eulerMask));
    if (p.scaleMask) t.SetLocalScale(Merge(t.LocalScale(), p.scale, p.scaleMask));
    if (p.colorMask)
        if (ColorTarget* target = FindColorTarget(*p.object))
            target->SetColor(Merge(target->GetColor(), p.color, p.colorMask));
    if (p.active >= 0 && p.object->ActiveSelf() != (p.active == 1)) p.object->SetActive(p.active == 1);
}

} // namespace

float AnimationClip::ClipTime(float elapsed) const {
    // Also keeps a zero length out of fmod, which would give NaN.
    if (length <= 0) return 0;
    if (!loop) return std::clamp(elapsed, 0.0f, length);
    float t = std::fmod(elapsed, length);
    // fmod keeps the sign of `elapsed`: with length 2, -0.5 stays -0.5 and becomes 1.5 here.
    return t < 0 ? t + length : t;
}

float AnimationClip::LastKeyTime() const {
    float last = 0;
    for (auto& c : curves) last = std::max(last, c.keys.EndTime());
    return last;
}

void AnimationClip::Sample(SceneObject& root, float time) const {
    std::vector<Pose> poses;
    for (const ClipCurve& curve : curves) {
        SceneObject* object = &root;
        if (!curve.path.empty()) {
            Transform* found = root.GetTransform().Find(curve.path);
            if (!found) continue;
            object = &found->GetSceneObject();
        }
        // Two paths that reach the same object share one pose, so for a channel driven twice the
        // later curve wins.
        auto it = std::find_if(poses.begin(), poses.end(), [&](const Pose& p) { return p.object == object; });
        Pose& pose = it != poses.end() ? *it : poses.emplace_back(Pose{object});
        float v = curve.keys.Evaluate(time);
        int p = int(curve.property);
        using P = AnimatedProperty;
        // The chain depends on the enumerators' order: position, Euler, scale, color, then active,
        // with the axes of a group consecutive.
        if (curve.property <= P::PositionZ) Set(pose.position, pose.positionMask, p - int(P::PositionX), v);
        else if (curve.property <= P::EulerZ) Set(pose.euler, pose.eulerMask, p - int(P::EulerX), v);
        else if (curve.property <= P::ScaleZ) Set(pose.scale, pose.scaleMask, p - int(P::ScaleX), v);
        else if (curve.property <= P::ColorA) Set(pose.color, pose.colorMask, p - int(P::ColorR), v);
        else pose.active = v > 0.5f ? 1 : 0;
    }
    for (const Pose& pose : poses) Apply(pose);
}

namespace {

std::shared_ptr<Asset> ReadClip(const nlohmann::json& file, LoadContext& ctx) {
    auto clip = std::make_shared<AnimationClip>();
    FieldTraits<AnimationClip>::Read(file, *clip, ctx);
    // Needs the curves already read. A length of 0 written in the file is kept, and ClipTime then
    // stays at 0.
    if (!file.contains("length")) clip->length = clip->LastKeyTime();
    if (clip->length < 0) {
        ctx.PushField("length");
        ctx.Fail("expected a length of 0 seconds or more");
    }
    return clip;
}

const AssetTypeRegistrar clipKind{"Clips", AnimationClip::StaticType(), ReadClip};

} // namespace
} // namespace Engine
