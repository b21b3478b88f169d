#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>

namespace Engine {

class SceneObject;

// Placement of a scene object relative to its parent. World values come from one cached world
// matrix (with the world rotation and scale beside it), worked out when first read after this
// transform or a parent moved.
class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& GetSceneObject() const { return _owner; }
    Transform* Parent() const;
    // Keeping the world placement by default, as a scene editor does.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t ChildCount() const;
    Transform* GetChild(size_t index) const;
    Transform* Find(std::string_view path) const; // "A/B" below this transform

    glm::vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(glm::vec3 p) {
        _localPosition = p;
        Moved();
    }
    glm::quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(glm::quat r) {
        _localRotation = glm::normalize(r);
        Moved();
    }
    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(glm::vec3 s) {
        _localScale = s;
        Moved();
    }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 p);
    glm::quat Rotation() const;
    void SetRotation(glm::quat r);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    void SetPositionAndRotation(glm::vec3 p, glm::quat r);
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 LocalMatrix() const;
    const glm::mat4& LocalToWorldMatrix() const { return World().matrix; }
    glm::mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
    // Grows whenever the world placement changes (through this transform or a parent), so a
    // reader can tell whether it moved since it last looked.
    uint64_t Version() const { return _version; }
    glm::vec3 TransformPoint(glm::vec3 p) const;
    glm::vec3 InverseTransformPoint(glm::vec3 p) const;

    // Turns forward (+z) towards the target.
    void LookAt(glm::vec3 target, glm::vec3 up = {0, 1, 0});
    void LookAt(const Transform& target, glm::vec3 up = {0, 1, 0}) { LookAt(target.Position(), up); }

private:
    friend class Scene;
    friend class SceneObject;
    friend class Instantiator;

    struct WorldPlacement {
        glm::mat4 matrix{1};
        glm::quat rotation{1, 0, 0, 0}; // the chain of local rotations, scale left out
        glm::vec3 scale{1};             // the product of local scales
    };
    const WorldPlacement& World() const;
    // This placement changed: its world values, and those of everything below, go stale. A stale
    // transform has only stale ones below it, so the walk stops at the first it meets.
    void Moved();

    SceneObject& _owner;
    glm::vec3 _localPosition{0};
    glm::quat _localRotation{1, 0, 0, 0};
    glm::vec3 _localScale{1};
    mutable WorldPlacement _world;
    mutable bool _stale = true;
    uint64_t _version = 0;
};

} // namespace Engine
