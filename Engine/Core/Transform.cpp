/*
 * Places objects in the world by combining local position, rotation and scale up the parent chain.
 * Setters store local values and mark the subtree stale; the next read of a world value rebuilds
 * the cache from the root down. World setters convert into the parent's space and go through the
 * local ones. Reparenting also moves ownership of the object between child lists and refreshes its
 * active state.
 */
#include "Engine/Core/Transform.h"
#include "Engine/Core/MathUtil.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

Transform* Transform::Parent() const { return _owner._parent ? &_owner._parent->_transform : nullptr; }
size_t Transform::ChildCount() const { return _owner._children.size(); }
// Throws std::out_of_range for an index past the last child.
Transform* Transform::GetChild(size_t index) const { return &_owner._children.at(index)->_transform; }

// Takes the first child with a matching name at each level. An empty path returns this transform,
// and "A/" gives the same result as "A".
Transform* Transform::Find(std::string_view path) const {
    const SceneObject* at = &_owner;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (auto& c : at->_children)
            if (c->_name == name) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(&at->_transform);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    SceneObject* newParent = parent ? &parent->_owner : nullptr;
    if (newParent == _owner._parent) return;
    for (SceneObject* p = newParent; p; p = p->_parent)
        if (p == &_owner) return; // would make a cycle
    // Read before the move, while the old parent chain still defines them.
    glm::vec3 position = Position();
    glm::quat rotation = Rotation();
    glm::vec3 scale = LossyScale();

    Scene* scene = _owner._scene;
    bool wasActive = _owner._activeInHierarchy;
    // Holds ownership while the object is in neither list; without it, leaving the old list would
    // destroy the object.
    std::unique_ptr<SceneObject> self;
    if (_owner._parent) self = Scene::TakeOut(_owner._parent->_children, &_owner);
    else if (scene) self = Scene::TakeOut(scene->_roots, &_owner);
    if (!self) return; // a template root is owned by its asset and cannot move
    _owner._parent = newParent;
    if (newParent) newParent->_children.push_back(std::move(self));
    else if (scene) scene->_roots.push_back(std::move(self));

    Moved();
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1);
        // A world scale of 2 under a parent scale of -4 gives 2 / 4 * -1 = -0.5, and -0.5 * -4 is
        // 2 again. The floor of 1e-6 avoids dividing by zero.
        SetLocalScale(scale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale));
    }
    _owner.RefreshActive(newParent ? newParent->_activeInHierarchy : true);
    // The flags of the whole subtree are already refreshed, and the scene is told only if this
    // object's effective state changed.
    if (scene && wasActive != _owner._activeInHierarchy) {
        if (_owner._activeInHierarchy) scene->Activate(&_owner);
        else scene->Deactivate(&_owner);
    }
}

glm::vec3 Transform::LocalEulerAngles() const { return MathUtil::ToEuler(_localRotation); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    _localRotation = MathUtil::FromEuler(degrees);
    Moved();
}

void Transform::Moved() {
    if (_stale) return;
    _stale = true;
    // Counts turns from fresh to stale, so several setters in a row with no world read between
    // them raise it once.
    ++_version;
    for (auto& child : _owner._children) child->_transform.Moved();
}

const Transform::WorldPlacement& Transform::World() const {
    if (!_stale) return _world;
    if (const Transform* p = Parent()) {
        // Reading the parent first makes all ancestors fresh too. Were this one fresh under a
        // stale parent, Moved would stop at that parent and leave this cache outdated.
        const WorldPlacement& up = p->World();
        _world.matrix = up.matrix * LocalMatrix();
        _world.rotation = up.rotation * _localRotation;
        _world.scale = up.scale * _localScale;
    } else {
        _world = {LocalMatrix(), _localRotation, _localScale};
    }
    _stale = false;
    return _world;
}

glm::mat4 Transform::LocalMatrix() const {
    // Points are scaled, then rotated, then shifted: with scale 2, no rotation and position (5, 0,
    // 0), the point (1, 0, 0) becomes (7, 0, 0).
    glm::mat4 m = glm::translate(glm::mat4(1), _localPosition) * glm::mat4_cast(_localRotation);
    return glm::scale(m, _localScale);
}

glm::vec3 Transform::Position() const { return glm::vec3(World().matrix[3]); }

void Transform::SetPosition(glm::vec3 position) {
    const Transform* p = Parent();
    SetLocalPosition(p ? p->InverseTransformPoint(position) : position);
}

glm::quat Transform::Rotation() const { return World().rotation; }

void Transform::SetRotation(glm::quat rotation) {
    const Transform* p = Parent();
    // World rotation is the parent's times the local one, so the parent's inverse has to stand on
    // the left.
    SetLocalRotation(p ? glm::inverse(p->Rotation()) * rotation : rotation);
}

glm::vec3 Transform::EulerAngles() const { return MathUtil::ToEuler(Rotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(MathUtil::FromEuler(degrees)); }

void Transform::SetPositionAndRotation(glm::vec3 p, glm::quat r) {
    SetPosition(p);
    SetRotation(r);
}

glm::vec3 Transform::LossyScale() const { return World().scale; }

glm::vec3 Transform::TransformPoint(glm::vec3 p) const { return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1)); }
glm::vec3 Transform::InverseTransformPoint(glm::vec3 p) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(p, 1));
}

void Transform::LookAt(glm::vec3 target, glm::vec3 up) {
    glm::vec3 forward = target - Position();
    // Compares the squared length, so a target closer than 1e-6 gives no usable direction and the
    // rotation stays as it was.
    if (glm::dot(forward, forward) < 1e-12f) return;
    SetRotation(MathUtil::LookRotation(forward, up));
}

} // namespace Engine
