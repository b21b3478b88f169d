#pragma once
#include "Engine/Core/Bounds.h"
#include "Engine/Core/Ray.h"
#include "Engine/Physics/ColliderShape.h"
#include "Engine/Physics/RaycastHit.h"
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

// Bullet stays behind this header: only the engine's sources see its headers.
class btBvhTriangleMeshShape;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btDbvtBroadphase;
class btDefaultCollisionConfiguration;
class btDefaultMotionState;
class btDiscreteDynamicsWorld;
class btDispatcher;
class btOverlapFilterCallback;
class btRigidBody;
class btSequentialImpulseConstraintSolver;
class btTransform;
class btTriangleIndexVertexArray;
class btVector3;
struct btBroadphasePair;
struct btDispatcherInfo;

namespace Engine {

class Collider;
class Rigidbody;

// The Bullet side of the physics world: one collision object per collider, or one compound body
// per rigid body holding its solid colliders. Everything is mirrored from the components by
// comparing with what was applied last, so plain field writes take effect at the next sync.
class BulletWorld {
public:
    struct Body;
    struct Part {
        Collider* collider = nullptr;
        uint64_t serial = 0;      // stable order for trigger reports
        Body* owner = nullptr;    // the body the collider belongs to, also for triggers
        Body* compound = nullptr; // set when the collider is a solid part of that body
        bool built = false;
        bool hull = false;
        bool trigger = false;
        int layer = -1;
        uint64_t placed = ~uint64_t(0); // the transform's version last applied
        ColliderShape applied;
        glm::vec3 scale{1};
        glm::vec3 position{0};
        glm::quat rotation{1, 0, 0, 0};
        std::vector<float> vertices;
        std::vector<int> indices;
        std::unique_ptr<btTriangleIndexVertexArray> triangles;
        std::unique_ptr<btBvhTriangleMeshShape> meshShape;
        std::unique_ptr<btCollisionShape> shape;   // null while there is nothing to collide with
        std::unique_ptr<btCollisionObject> object; // when not part of a compound
    };
    struct Body {
        Rigidbody* rigidbody = nullptr;
        std::vector<Part*> members;  // every collider that reports this body as its owner
        std::vector<Part*> children; // compound child i is children[i]
        bool partsChanged = true;
        bool childMoved = false;        // a compound child's placement changed since the last sync
        uint64_t placed = ~uint64_t(0); // the transform's version last applied
        bool inWorld = false;
        bool kinematic = false;
        bool gravity = true;
        float mass = 1;
        int layer = -1;
        glm::vec3 position{0};
        glm::quat rotation{1, 0, 0, 0};
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btDefaultMotionState> motion;
        std::unique_ptr<btRigidBody> body;
    };

    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    void Add(Collider& collider);
    // Returns the serial of the collider that left, 0 if it was not in.
    uint64_t Remove(Collider& collider);
    void Refresh(Collider& collider);
    void Add(Rigidbody& rigidbody);
    void Remove(Rigidbody& rigidbody);
    Body* Find(const Rigidbody& rigidbody) const;
    glm::vec3 Velocity(const Body& body) const;
    void SetVelocity(Body& body, glm::vec3 velocity);
    glm::vec3 AngularVelocity(const Body& body) const;
    bool IsSleeping(const Body& body) const;
    glm::vec3 Gravity() const;
    void SetGravity(glm::vec3 gravity);
    // Collision objects in the world: bodies, static colliders and triggers.
    size_t ObjectCount() const;

    void SyncAll();
    void Step(float dt);
    void WriteBack();

    bool Raycast(const Ray& ray, float maxDistance, uint32_t mask, RaycastHit& hit);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, uint32_t mask);
    // Colliders touching `collider` where both stand now, `collider` brought to its transform first.
    std::vector<Collider*> Overlaps(Collider& collider, uint32_t mask);
    std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, uint32_t mask);
    // The box of the collision object that holds `collider`, at its pose in the world now.
    std::optional<Bounds> ColliderBounds(const Collider& collider) const;

    // The collider behind a collision object; `childIndex` picks a compound's child.
    Part* PartAt(const btCollisionObject* object, int childIndex) const;
    btDispatcher& Dispatcher();
    // Trigger pairs of a sphere with a sphere, a box or a triangle mesh found touching in the last step. They are tested for
    // overlap alone, without the contact points and depths the solver would need; other trigger
    // pairs leave contact manifolds as solid ones do.
    const std::vector<std::pair<const Part*, const Part*>>& TriggerTouches() const { return _touches; }

private:
    void SetOwner(Part& part, Body* body);
    Body* ResolveOwner(const Part& part) const;
    void SyncPart(Part& part);
    void BuildShape(Part& part, const ColliderShape& desc, bool hull, glm::vec3 scale);
    void ScaleShape(Part& part, const ColliderShape& desc, glm::vec3 scale);
    void Place(Part& part, Body* compound, bool trigger, int layer);
    void DropObject(Part& part);
    void SyncBody(Body& body);
    void RebuildCompound(Body& body);
    void UpdateChildTransforms(Body& body, const btTransform& bodyPose);
    void ReAdd(Body& body);
    bool MakeSegment(const Ray& ray, float maxDistance, btVector3& from, btVector3& to) const;
    RaycastHit MakeHit(const btCollisionObject* object, int childIndex, float fraction, const btVector3& normal,
                       const btVector3& from, const btVector3& to, float length) const;
    std::vector<Collider*> TouchingProbe(btCollisionObject& probe, int group, uint32_t mask, const Part* self);
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

    std::unique_ptr<btDefaultCollisionConfiguration> _config;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btOverlapFilterCallback> _filter;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::unordered_map<const Collider*, std::unique_ptr<Part>> _parts;
    std::unordered_map<const Rigidbody*, std::unique_ptr<Body>> _bodies;
    std::vector<Part*> _partOrder; // stepping order: by serial
    std::vector<std::pair<const Part*, const Part*>> _touches;
    std::vector<Body*> _bodyOrder;
    uint64_t _nextSerial = 1;
};

} // namespace Engine
