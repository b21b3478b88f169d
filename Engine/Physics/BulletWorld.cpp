/*
 * Mirrors the scene's colliders and rigidbodies in a Bullet world, and answers ray and overlap
 * queries from it. A trigger, or a solid without a body, gets a collision object of its own; the
 * solids of a body become children of its compound shape. Changes flow through SyncPart and then
 * SyncBody, in that order, because the compound is built from what the parts hold. Step simulates,
 * and WriteBack then carries the poses of awake dynamic bodies to the scene. Bullet keeps raw
 * pointers to objects and shapes, so each is taken out of the world before it is freed.
 */
#include "Engine/Physics/BulletWorld.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Render/Mesh.h"
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>

namespace Engine {

namespace {

btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion ToBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
btTransform ToBt(glm::vec3 p, glm::quat q) { return btTransform(ToBt(q), ToBt(p)); }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

// These tags go in a Bullet object's user index and tell whether its user pointer is a Part or a
// Body; PartAt casts by them.
constexpr int kPart = 1;
constexpr int kBody = 2;
// Floor for scales, half extents and radii. It keeps shapes from collapsing and keeps
// SphereTouchesMesh from dividing by a zero scale.
constexpr float kMinScale = 1e-4f;
// Stands in for an infinite ray length, which would give Bullet an end point it cannot compute
// with.
constexpr float kMaxRay = 1e6f;
// Bullet takes a mass of 0 to mean immovable, so a dynamic body needs at least a little.
constexpr float kMinMass = 1e-4f;

// Layers become bits of a 32-bit filter group, so numbers outside that range go to the nearest
// end: 40 becomes 31.
int LayerOf(const SceneObject& o) { return std::clamp(o.Layer(), 0, 31); }
// Layer 3 gives 8. The shift is unsigned because layer 31 would run into the sign bit of an int.
int GroupOf(int layer) { return int(1u << unsigned(layer)); }

glm::vec3 SafeScale(glm::vec3 s) {
    // The sign survives, so a mirrored axis stays mirrored: -0.00001 becomes -0.0001. Zero becomes
    // +0.0001.
    for (int i = 0; i < 3; ++i)
        if (std::abs(s[i]) < kMinScale) s[i] = std::copysign(kMinScale, s[i] == 0 ? 1.0f : s[i]);
    return s;
}

// A sphere cannot stretch unevenly, so its largest axis decides: (1, -3, 2) gives 3.
float MaxAbs(glm::vec3 s) { return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)}); }

// Two unmoving solids never need each other; a pair with a trigger or a dynamic body does.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Both sides must accept each other. Objects in this world are added with the mask -1, so
        // their layers reject no pair here.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        // Contact response is missing on triggers, so a trigger still pairs with an unmoving solid
        // or with another trigger.
        return !(a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject() && a->hasContactResponse() &&
                 b->hasContactResponse());
    }
};

// For a compound Bullet sets the shape part to -1 and puts the child's index in the triangle
// field. For a mesh the same field is a real triangle, which must not be taken for a child.
int ChildIndexOf(const btCollisionWorld::LocalRayResult& r) {
    const auto* info = r.m_localShapeInfo;
    return info && info->m_shapePart == -1 ? info->m_triangleIndex : -1;
}

// A local normal needs only the object's rotation, not its position, as it is a direction.
btVector3 WorldNormal(const btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
    return normalInWorldSpace ? r.m_hitNormalLocal
                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
}

struct ClosestRay : btCollisionWorld::RayResultCallback {
    btVector3 normal{0, 0, 0};
    int childIndex = -1;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Lowering the closest fraction shortens the rest of the search, so a later call can only
        // bring a nearer hit.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = WorldNormal(r, normalInWorldSpace);
        childIndex = ChildIndexOf(r);
        return r.m_hitFraction;
    }
};

struct AllRay : btCollisionWorld::RayResultCallback {
    struct Hit {
        const btCollisionObject* object;
        int childIndex;
        btScalar fraction;
        btVector3 normal;
    };
    std::vector<Hit> hits;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_collisionObject = r.m_collisionObject;
        hits.push_back({r.m_collisionObject, ChildIndexOf(r), r.m_hitFraction, WorldNormal(r, normalInWorldSpace)});
        return m_closestHitFraction; // keep looking along the whole ray
    }
};

struct TouchingContacts : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    std::vector<std::pair<const btCollisionObject*, int>> others; // object, child index
    btScalar addSingleResult(btManifoldPoint& pt, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points where a gap is still open; a positive distance is such a gap
        // and does not count as touching.
        if (pt.getDistance() > 0) return 0;
        // Bullet may pass the two objects in either order, so the probe is recognised by its
        // address.
        const bool selfFirst = w0->getCollisionObject() == self;
        // The index is a child's only when the other object is a compound. For a lone mesh it is a
        // triangle, and PartAt ignores it there.
        others.emplace_back(selfFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                            selfFirst ? index1 : index0);
        return 0;
    }
};

// The dispatcher that knows its world, for the near callback.
class WorldDispatcher : public btCollisionDispatcher {
public:
    WorldDispatcher(btCollisionConfiguration* config, BulletWorld& world)
        : btCollisionDispatcher(config), world(world) {}
    BulletWorld& world;
};

// Distance from a point to a box centred on the origin, in the box's frame.
btScalar DistanceToBox(const btVector3& p, const btVector3& half) {
    // Each axis counts only the part beyond the box. With half extents of 1, the point (3, 0, 0)
    // is 2 away and a point inside is 0 away.
    btVector3 outside(std::max(std::abs(p.x()) - half.x(), btScalar(0)),
                      std::max(std::abs(p.y()) - half.y(), btScalar(0)),
                      std::max(std::abs(p.z()) - half.z(), btScalar(0)));
    return outside.length();
}

// Squared distance from p to the triangle abc (closest point by the triangle's regions).
btScalar DistanceToTriangle2(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    const btVector3 ab = b - a, ac = c - a, ap = p - a;
    const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    // Behind a along both edges: the corner a is nearest. The tests for b and c below follow the
    // same pattern.
    if (d1 <= 0 && d2 <= 0) return ap.length2();
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return bp.length2();
    const btScalar vc = d1 * d4 - d3 * d2;
    // Nearest to the edge ab. d1 - d3 equals the edge's squared length, so the quotient is the
    // fraction along it: d1 = 1 and d3 = -3 give 0.25.
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return (ap - ab * (d1 / (d1 - d3))).length2();
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return cp.length2();
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return (ap - ac * (d2 / (d2 - d6))).length2();
    const btScalar va = d3 * d6 - d5 * d4;
    // Nearest to the edge bc, measured from b by the same kind of fraction.
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0)
        return (bp - (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)))).length2();
    const btScalar sum = va + vb + vc;
    if (!(sum > 0)) return ap.length2(); // a degenerate triangle: its first corner stands for it
    // Above the inside of the face: vb and vc over the sum are the weights of b and c, and what
    // remains is the height over the plane.
    return (ap - ab * (vb / sum) - ac * (vc / sum)).length2();
}

// Whether any triangle of a scaled mesh comes within a sphere, in the mesh's frame.
struct SphereMeetsTriangles : btTriangleCallback {
    btVector3 center, scale;
    btScalar radius2 = 0;
    bool touching = false;
    void processTriangle(btVector3* t, int, int) override {
        // The callback has no way to stop the tree walk, so after the first touch the remaining
        // triangles are just skipped. Corners arrive unscaled and are scaled here.
        if (!touching) touching = DistanceToTriangle2(center, t[0] * scale, t[1] * scale, t[2] * scale) <= radius2;
    }
};

bool SphereTouchesMesh(const btCollisionObject& sphere, const btCollisionObject& mesh) {
    const auto* scaled = static_cast<const btScaledBvhTriangleMeshShape*>(mesh.getCollisionShape());
    const btScalar radius = static_cast<const btSphereShape*>(sphere.getCollisionShape())->getRadius();
    SphereMeetsTriangles meet;
    // This undoes rotation and position but not scale, so lengths stay as in the world and the
    // radius still fits.
    meet.center = mesh.getWorldTransform().invXform(sphere.getWorldTransform().getOrigin());
    meet.scale = scaled->getLocalScaling();
    meet.radius2 = radius * radius;
    // The tree holds the unscaled triangles: the sphere's box goes there instead.
    btVector3 low = (meet.center - btVector3(radius, radius, radius)) / meet.scale;
    btVector3 high = (meet.center + btVector3(radius, radius, radius)) / meet.scale;
    // A negative scale turns the range round: centre 2, radius 1 and scale -1 give -1 to -3, which
    // must become -3 to -1 for the tree.
    for (int i = 0; i < 3; ++i)
        if (low[i] > high[i]) std::swap(low[i], high[i]);
    const_cast<btBvhTriangleMeshShape*>(scaled->getChildShape())->processAllTriangles(&meet, low, high);
    return meet.touching;
}

// The same verdict the contact algorithms give (a contact at distance <= 0), for the pairs where
// it is cheap: sphere and sphere, sphere and box, sphere and triangle mesh. Box pairs keep
// Bullet's box detector, whose verdict near edges a plain separating-axis test does not repeat;
// `handled` is false for them.
bool Touching(const btCollisionObject& a, const btCollisionObject& b, bool& handled) {
    const int ka = a.getCollisionShape()->getShapeType(), kb = b.getCollisionShape()->getShapeType();
    handled = true;
    if (ka == SPHERE_SHAPE_PROXYTYPE && kb == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE) return SphereTouchesMesh(a, b);
    if (kb == SPHERE_SHAPE_PROXYTYPE && ka == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE) return SphereTouchesMesh(b, a);
    if (ka == SPHERE_SHAPE_PROXYTYPE && kb == SPHERE_SHAPE_PROXYTYPE) {
        const btScalar r = static_cast<const btSphereShape*>(a.getCollisionShape())->getRadius() +
                           static_cast<const btSphereShape*>(b.getCollisionShape())->getRadius();
        // Comparing squares spares the square root; equal means just touching and counts.
        return a.getWorldTransform().getOrigin().distance2(b.getWorldTransform().getOrigin()) <= r * r;
    }
    if ((ka == SPHERE_SHAPE_PROXYTYPE && kb == BOX_SHAPE_PROXYTYPE) ||
        (ka == BOX_SHAPE_PROXYTYPE && kb == SPHERE_SHAPE_PROXYTYPE)) {
        const btCollisionObject& sphere = ka == SPHERE_SHAPE_PROXYTYPE ? a : b;
        const btCollisionObject& box = ka == SPHERE_SHAPE_PROXYTYPE ? b : a;
        const auto* boxShape = static_cast<const btBoxShape*>(box.getCollisionShape());
        const btScalar radius = static_cast<const btSphereShape*>(sphere.getCollisionShape())->getRadius();
        // As the convex algorithm sees it: the box's core, rounded by its margin.
        const btVector3 local = box.getWorldTransform().invXform(sphere.getWorldTransform().getOrigin());
        // Across a face the margin cancels out: half extent 1, margin 0.04 and radius 0.5 meet at
        // 0.96 + 0.54 = 1.5. It shows only at edges and corners, which come out rounded.
        return DistanceToBox(local, boxShape->getHalfExtentsWithoutMargin()) <= radius + boxShape->getMargin();
    }
    handled = false;
    return false;
}

// Bullet's default pools hold 4,096 contact manifolds and pair algorithms, written through at
// start: 4 MB resident for a game whose busiest moments need a few dozen. Past the pools it
// allocates from the heap.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

} // namespace

// Spares pairs of lone parts that involve a trigger the cost of a contact manifold where Touching
// can decide; what touches goes into _touches instead.
void BulletWorld::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                               const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Two solids need real contacts, and a body's compound needs its children visited, so both go
    // to Bullet. So does a pair that already has an algorithm: a box pair gets one at its first
    // default call and takes this way from then on.
    if ((a->hasContactResponse() && b->hasContactResponse()) || a->getUserIndex() != kPart ||
        b->getUserIndex() != kPart || pair.m_algorithm) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    // The default callback makes this check itself, so the short way has to make it too.
    if (!dispatcher.needsCollision(a, b)) return;
    bool handled = false;
    const bool touching = Touching(*a, *b, handled);
    if (!handled) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    // The cast holds because the constructor creates the dispatcher as a WorldDispatcher. The two
    // parts are stored in the broadphase's order, so either may be the trigger.
    if (touching)
        static_cast<WorldDispatcher&>(dispatcher)
            .world._touches.emplace_back(static_cast<const Part*>(a->getUserPointer()),
                                         static_cast<const Part*>(b->getUserPointer()));
}

namespace {
// Colliders without a body move only through SyncPart, which brings their box along at once, so
// the step recomputes the boxes of awake bodies alone, not of every trigger standing still.
class World : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* object = m_collisionObjects[i];
            if (object->isActive() && btRigidBody::upcast(object)) updateSingleAabb(object);
        }
    }
};
} // namespace

BulletWorld::BulletWorld()
    : _config(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      _dispatcher(std::make_unique<WorldDispatcher>(_config.get(), *this)),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()), _filter(std::make_unique<PairFilter>()),
      _world(std::make_unique<World>(_dispatcher.get(), _broadphase.get(), _solver.get(), _config.get())) {
    // The pair cache keeps only this pointer, so _filter has to live as long as the broadphase
    // uses it.
    _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(_filter.get());
    _dispatcher->setNearCallback(&BulletWorld::NearCallback);
    _world->setGravity(btVector3(0, -9.81f, 0));
    // Objects that did not move keep their boxes; moves are pushed one by one.
    _world->setForceUpdateAllAabbs(false);
}

// Objects leave the world while it still exists, then the world goes, and last the parts and
// bodies that own the shapes and objects it pointed at.
BulletWorld::~BulletWorld() {
    for (Part* p : _partOrder) DropObject(*p);
    for (Body* b : _bodyOrder)
        if (b->inWorld) _world->removeRigidBody(b->body.get());
    _world.reset();
    _parts.clear();
    _bodies.clear();
}

BulletWorld::Body* BulletWorld::Find(const Rigidbody& rigidbody) const {
    auto it = _bodies.find(&rigidbody);
    return it == _bodies.end() ? nullptr : it->second.get();
}

btDispatcher& BulletWorld::Dispatcher() { return *_dispatcher; }

size_t BulletWorld::ObjectCount() const { return size_t(_world->getNumCollisionObjects()); }

glm::vec3 BulletWorld::Gravity() const { return ToGlm(_world->getGravity()); }
void BulletWorld::SetGravity(glm::vec3 gravity) { _world->setGravity(ToBt(gravity)); }

// The Bullet body is made by the first SyncBody; until then the velocity reads as zero.
glm::vec3 BulletWorld::Velocity(const Body& b) const {
    return b.body ? ToGlm(b.body->getLinearVelocity()) : glm::vec3(0);
}

void BulletWorld::SetVelocity(Body& b, glm::vec3 velocity) {
    // A kinematic body follows its transform, so a velocity set on it is dropped.
    if (!b.body || b.kinematic) return;
    b.body->setLinearVelocity(ToBt(velocity));
    // A sleeping body is not moved by the step, so without waking it the new velocity would show
    // no effect.
    b.body->activate(true);
}

glm::vec3 BulletWorld::AngularVelocity(const Body& b) const {
    return b.body ? ToGlm(b.body->getAngularVelocity()) : glm::vec3(0);
}

// Kinematic bodies are kept from deactivating and so do not count as sleeping.
bool BulletWorld::IsSleeping(const Body& b) const {
    return b.body && !b.kinematic && b.body->getActivationState() == ISLAND_SLEEPING;
}

// A rigidbody that has not been added here yields null, and its colliders are then treated as
// standing alone.
BulletWorld::Body* BulletWorld::ResolveOwner(const Part& part) const {
    Rigidbody* rb = part.collider->AttachedRigidbody();
    return rb ? Find(*rb) : nullptr;
}

// Keeps part.owner and the body's member list in agreement. It does not touch the compound:
// SyncPart and SyncBody have to follow.
void BulletWorld::SetOwner(Part& part, Body* body) {
    if (part.owner == body) return;
    if (part.owner) std::erase(part.owner->members, &part);
    part.owner = body;
    if (body) body->members.push_back(&part);
}

void BulletWorld::Add(Collider& collider) {
    if (_parts.count(&collider)) return;
    auto part = std::make_unique<Part>();
    part->collider = &collider;
    part->serial = _nextSerial++;
    // The reference outlives the move below, since moving a unique_ptr leaves the Part where it
    // is.
    Part& p = *part;
    _parts.emplace(&collider, std::move(part));
    _partOrder.push_back(&p);
    // The owner comes first because it decides whether SyncPart makes a lone object or a compound
    // child; the body is synced last, when the part has its shape.
    SetOwner(p, ResolveOwner(p));
    SyncPart(p);
    if (p.owner) SyncBody(*p.owner);
}

// Returns the serial the collider was given when added, or 0 if it is not here.
uint64_t BulletWorld::Remove(Collider& collider) {
    auto it = _parts.find(&collider);
    if (it == _parts.end()) return 0;
    Part& p = *it->second;
    const uint64_t serial = p.serial;
    // Recorded touches hold raw Part pointers and would dangle once the part is gone.
    std::erase_if(_touches, [&p](const auto& t) { return t.first == &p || t.second == &p; });
    Body* body = p.compound;
    DropObject(p);
    // The flag together with the cleared compound pointer makes the rebuild below leave this part
    // out.
    if (body) body->partsChanged = true;
    p.compound = nullptr;
    SetOwner(p, nullptr);
    if (body) SyncBody(*body); // before the shape goes: the compound still points at it
    std::erase(_partOrder, &p);
    _parts.erase(it);
    return serial;
}

void BulletWorld::Refresh(Collider& collider) {
    auto it = _parts.find(&collider);
    if (it == _parts.end()) return;
    SyncPart(*it->second);
    if (Body* b = it->second->owner) SyncBody(*b);
}

void BulletWorld::Add(Rigidbody& rigidbody) {
    if (_bodies.count(&rigidbody)) return;
    auto body = std::make_unique<Body>();
    body->rigidbody = &rigidbody;
    Body& b = *body;
    _bodies.emplace(&rigidbody, std::move(body));
    _bodyOrder.push_back(&b);
    // Colliders added before their body stood alone until now; this moves the solid ones into its
    // compound.
    for (Collider* c : rigidbody.GetSceneObject().GetComponentsInChildren<Collider>()) {
        auto it = _parts.find(c);
        if (it == _parts.end()) continue;
        // The owner is worked out again for each, since a collider further down may belong to
        // another rigidbody. A body that loses a part here is only marked, and is rebuilt at its
        // next sync.
        SetOwner(*it->second, ResolveOwner(*it->second));
        SyncPart(*it->second);
    }
    SyncBody(b);
}

void BulletWorld::Remove(Rigidbody& rigidbody) {
    auto it = _bodies.find(&rigidbody);
    if (it == _bodies.end()) return;
    Body& b = *it->second;
    if (b.inWorld) _world->removeRigidBody(b.body.get());
    b.inWorld = false;
    // A copy, because SetOwner takes parts out of the original list during the loop.
    std::vector<Part*> members = b.members;
    // Keeps the Body alive to the end: SetOwner and Place still write to it through the parts'
    // pointers.
    auto owned = std::move(it->second);
    // Must come before ResolveOwner, which would otherwise find this body again.
    _bodies.erase(it);
    std::erase(_bodyOrder, &b);
    for (Part* p : members) {
        Body* next = ResolveOwner(*p);
        SetOwner(*p, next);
        SyncPart(*p);
        if (next) SyncBody(*next);
    }
}

void BulletWorld::SyncAll() {
    // All parts first: they set the partsChanged and childMoved flags that SyncBody acts on.
    for (Part* p : _partOrder) SyncPart(*p);
    for (Body* b : _bodyOrder) SyncBody(*b);
}

void BulletWorld::SyncPart(Part& p) {
    const ColliderShape desc = p.collider->Shape();
    const Transform& t = p.collider->GetTransform();
    const bool trigger = p.collider->isTrigger;
    const int layer = LayerOf(p.collider->GetSceneObject());
    // Triggers stay out of the compound even when they have an owner, because the lack of contact
    // response is a property of a whole Bullet object.
    Body* compound = p.owner && !trigger ? p.owner : nullptr;
    // Most colliders stand still with their fields unchanged: nothing to do, not even reading
    // where they are.
    if (p.built && t.Version() == p.placed && trigger == p.trigger && layer == p.layer && compound == p.compound &&
        !desc.NeedsRebuild(p.applied) && desc.radius == p.applied.radius && desc.center == p.applied.center)
        return;
    p.placed = t.Version();
    const glm::vec3 scale = SafeScale(t.LossyScale());
    // Bullet's triangle trees are meant for unmoving objects, so a mesh inside a body's compound
    // becomes a convex hull even if it is not marked convex.
    const bool hull = desc.kind == ColliderShape::Kind::Mesh && (desc.convex || compound);

    const bool newShape = !p.built || desc.NeedsRebuild(p.applied) || hull != p.hull;
    bool resized = false;
    if (newShape) BuildShape(p, desc, hull, scale);
    else if (scale != p.scale || desc.radius != p.applied.radius) {
        ScaleShape(p, desc, scale);
        resized = true;
    }
    p.applied = desc;
    p.scale = scale;
    p.hull = hull;
    // Set even when no shape could be made, so that a bad mesh is not tried and logged again at
    // each sync.
    p.built = true;

    const glm::quat rotation = t.Rotation();
    // The centre is in local space, so it is scaled and then turned: scale 2 and centre (1, 0, 0)
    // put an unrotated shape 2 units to the side.
    const glm::vec3 position = t.Position() + rotation * (scale * desc.center);
    const bool moved = position != p.position || rotation != p.rotation;
    p.position = position;
    p.rotation = rotation;

    if (newShape || compound != p.compound || trigger != p.trigger || layer != p.layer) {
        // Marks the compound that gains the part or whose child has a new shape; Place marks the
        // one that loses it.
        if (compound && (newShape || compound != p.compound)) compound->partsChanged = true;
        Place(p, compound, trigger, layer);
    } else if (p.object && (moved || resized)) {
        p.object->setWorldTransform(ToBt(position, rotation));
        // Forced box updates are turned off for this world, so without this call the broadphase
        // would go on using the old place.
        _world->updateSingleAabb(p.object.get());
    } else if (p.compound && resized) {
        // A resized child changes the compound's bounds and inertia, so the compound is rebuilt.
        p.compound->partsChanged = true;
    } else if (p.compound && moved) {
        // A move only needs a new child transform, which SyncBody works out without a rebuild.
        p.compound->childMoved = true;
    }
}

void BulletWorld::BuildShape(Part& p, const ColliderShape& desc, bool hull, glm::vec3 scale) {
    // The collision object points at the shape about to be freed.
    DropObject(p);
    if (Body* b = p.compound; b && b->inWorld) { // its compound still points at the old shape
        _world->removeRigidBody(b->body.get());
        b->inWorld = false;
        b->partsChanged = true;
    }
    // Freed from the outside in: the scaled shape points at the tree, the tree at the triangle
    // array, and that at the vertices and indices.
    p.shape.reset();
    p.meshShape.reset();
    p.triangles.reset();
    p.vertices.clear();
    p.indices.clear();
    switch (desc.kind) {
    case ColliderShape::Kind::Box: {
        // Negative sizes count as positive, and a flat box gets a minimal thickness.
        const glm::vec3 half = glm::max(glm::abs(desc.size) * 0.5f, glm::vec3(kMinScale));
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        // A thin box needs a smaller margin than 0.04, or the margin would use up its core: a
        // thinnest half extent of 0.02 at scale 1 gives 0.25 * 0.02 = 0.005.
        box->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z}) * MaxAbs(scale)));
        box->setLocalScaling(ToBt(glm::abs(scale)));
        p.shape = std::move(box);
        break;
    }
    case ColliderShape::Kind::Sphere:
        // The scale is already in the radius, so the Bullet shape keeps a scaling of 1.
        p.shape = std::make_unique<btSphereShape>(std::max(desc.radius * MaxAbs(scale), kMinScale));
        break;
    case ColliderShape::Kind::Mesh: {
        const Mesh* mesh = desc.mesh.get();
        // Leaves p.shape null. Place then makes no object and RebuildCompound skips the part.
        if (!mesh || mesh->TriangleCount() == 0) break;
        const size_t n = mesh->positions.size();
        // Bullet follows the indices without checking them, so one out of range would read past
        // the vertices.
        if (std::any_of(mesh->indices.begin(), mesh->indices.end(), [n](uint32_t i) { return i >= n; })) {
            Log::Error("<color=red>{}: mesh \"{}\" has a triangle index out of range; no collision</color>",
                       p.collider->Name(), mesh->name);
            break;
        }
        if (hull) {
            auto convex = std::make_unique<btConvexHullShape>();
            // Passing false puts off the bounds, which are computed once after the last point
            // instead of at each one.
            for (glm::vec3 v : mesh->positions) convex->addPoint(ToBt(v), false);
            convex->recalcLocalAabb();
            convex->optimizeConvexHull();
            // The signed scale is kept, unlike for a box, because mirroring a mesh changes its
            // form.
            convex->setLocalScaling(ToBt(scale));
            p.shape = std::move(convex);
            break;
        }
        // Bullet's vertex array stores pointers, not data. The part therefore holds its own copy,
        // which must not grow or move while the shape exists.
        for (glm::vec3 v : mesh->positions) p.vertices.insert(p.vertices.end(), {v.x, v.y, v.z});
        p.indices.assign(mesh->indices.begin(), mesh->indices.begin() + long(mesh->TriangleCount() * 3));
        p.triangles = std::make_unique<btTriangleIndexVertexArray>(int(mesh->TriangleCount()), p.indices.data(),
                                                                   int(3 * sizeof(int)), int(n), p.vertices.data(),
                                                                   int(3 * sizeof(float)));
        p.meshShape = std::make_unique<btBvhTriangleMeshShape>(p.triangles.get(), true);
        // The tree is built over unscaled triangles and the scale sits in this wrapper, so a new
        // scale does not need a new tree.
        p.shape = std::make_unique<btScaledBvhTriangleMeshShape>(p.meshShape.get(), ToBt(scale));
        break;
    }
    }
}

// Adjusts the existing shape in place, which saves rebuilding a hull or a triangle tree. A part
// without a shape has nothing to scale.
void BulletWorld::ScaleShape(Part& p, const ColliderShape& desc, glm::vec3 scale) {
    if (!p.shape) return;
    switch (desc.kind) {
    case ColliderShape::Kind::Box: p.shape->setLocalScaling(ToBt(glm::abs(scale))); break;
    case ColliderShape::Kind::Sphere:
        // Has to match the radius formula in BuildShape.
        static_cast<btSphereShape*>(p.shape.get())->setUnscaledRadius(std::max(desc.radius * MaxAbs(scale), kMinScale));
        break;
    case ColliderShape::Kind::Mesh: p.shape->setLocalScaling(ToBt(scale)); break;
    }
}

void BulletWorld::DropObject(Part& p) {
    if (!p.object) return;
    _world->removeCollisionObject(p.object.get());
    p.object.reset();
}

void BulletWorld::Place(Part& p, Body* compound, bool trigger, int layer) {
    DropObject(p);
    if (p.compound && p.compound != compound) {
        // The old compound lists this part as a child until its next SyncBody, so it is marked for
        // a rebuild.
        p.compound->partsChanged = true;
    }
    p.compound = compound;
    p.trigger = trigger;
    p.layer = layer;
    // A child collides through its body, so only a lone part with a shape gets an object.
    if (compound || !p.shape) return;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(p.shape.get());
    object->setWorldTransform(ToBt(p.position, p.rotation));
    object->setUserPointer(&p);
    object->setUserIndex(kPart);
    // Static even for a trigger carried by a body: SyncPart moves it, the simulation does not.
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    // Triggers are tested every step; an unmoving solid is only tested by what moves near it.
    object->forceActivationState(trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    // The layer is the group and -1 accepts all groups. Queries choose layers with their own
    // masks.
    _world->addCollisionObject(object.get(), GroupOf(layer), -1);
    p.object = std::move(object);
}

// Brings the Bullet body in line with the rigidbody: nothing if all is unchanged, a remove and
// re-add if its mode or parts changed, otherwise just a new pose. Its parts must have been synced
// before.
void BulletWorld::SyncBody(Body& b) {
    const Rigidbody& rb = *b.rigidbody;
    const Transform& t = rb.GetTransform();
    const int layer = LayerOf(rb.GetSceneObject());
    const float mass = std::max(rb.mass, kMinMass);
    if (b.body && !b.partsChanged && !b.childMoved && t.Version() == b.placed && b.kinematic == rb.isKinematic &&
        b.gravity == rb.useGravity && b.mass == mass && b.layer == layer)
        return;
    b.placed = t.Version();
    b.childMoved = false;
    const glm::vec3 position = t.Position();
    const glm::quat rotation = t.Rotation();
    const btTransform pose = ToBt(position, rotation);

    bool readd =
        !b.body || b.kinematic != rb.isKinematic || b.gravity != rb.useGravity || b.mass != mass || b.layer != layer;
    // RebuildCompound also creates b.body, so a new Body must arrive here with partsChanged set.
    if (b.partsChanged) {
        RebuildCompound(b);
        readd = true;
    }
    // Has to run before ReAdd, which takes the inertia from the children's places in the compound.
    UpdateChildTransforms(b, pose);
    const bool moved = position != b.position || rotation != b.rotation;
    b.position = position;
    b.rotation = rotation;
    if (readd) {
        b.kinematic = rb.isKinematic;
        b.gravity = rb.useGravity;
        b.mass = mass;
        b.layer = layer;
        b.body->setWorldTransform(pose);
        b.motion->setWorldTransform(pose);
        ReAdd(b);
        return;
    }
    if (b.kinematic) {
        // Bullet reads a kinematic body's pose from its motion state at each step, so setting that
        // is enough.
        b.motion->setWorldTransform(pose);
    } else if (moved) { // the rules placed a falling body: teleport it
        b.body->setWorldTransform(pose);
        // The interpolation pose must jump too, or the motion state would be given a pose carried
        // on from the old place.
        b.body->setInterpolationWorldTransform(pose);
        b.motion->setWorldTransform(pose);
        b.body->activate(true);
        _world->updateSingleAabb(b.body.get());
    }
}

void BulletWorld::RebuildCompound(Body& b) {
    // The broadphase box and pairs belong to the old shape, so the body leaves the world before
    // the shape changes. ReAdd puts it back.
    if (b.inWorld) _world->removeRigidBody(b.body.get());
    b.inWorld = false;
    // Entry i here is child i of the compound; PartAt and UpdateChildTransforms rely on that
    // match.
    b.children.clear();
    auto compound = std::make_unique<btCompoundShape>(true, int(b.members.size()));
    for (Part* p : b.members)
        if (p->compound == &b && p->shape) {
            // The identity is only a placeholder until UpdateChildTransforms, which SyncBody calls
            // next, sets the real place.
            compound->addChildShape(btTransform::getIdentity(), p->shape.get());
            b.children.push_back(p);
        }
    if (!b.body) {
        b.motion = std::make_unique<btDefaultMotionState>();
        // The mass of 0 is provisional; ReAdd sets the real mass and inertia.
        btRigidBody::btRigidBodyConstructionInfo info(0, b.motion.get(), compound.get());
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
        b.body->setUserIndex(kBody);
    }
    // The body gets the new shape before the assignment below frees the old one.
    b.body->setCollisionShape(compound.get());
    b.compound = std::move(compound);
    b.partsChanged = false;
}

void BulletWorld::UpdateChildTransforms(Body& b, const btTransform& bodyPose) {
    const btTransform toBody = bodyPose.inverse();
    bool changed = false;
    for (size_t i = 0; i < b.children.size(); ++i) {
        const Part& p = *b.children[i];
        // The part's world pose seen from the body: unrotated, a body at x = 10 and a part at x =
        // 12 give x = 2.
        const btTransform local = toBody * ToBt(p.position, p.rotation);
        const btTransform& current = b.compound->getChildTransform(int(i));
        if (local.getOrigin() == current.getOrigin() && local.getBasis() == current.getBasis()) continue;
        // Passing false puts off the bounds until all children are in place.
        b.compound->updateChildTransform(int(i), local, false);
        changed = true;
    }
    // A rebuilt compound has its box from addChildShape; only moved children change it.
    if (changed) b.compound->recalculateLocalAabb();
}

// Mode changes take a remove and re-add: in place, Bullet keeps a falling body still or lets it
// through the ground (it keeps the static filter group).
void BulletWorld::ReAdd(Body& b) {
    btRigidBody& body = *b.body;
    if (b.inWorld) _world->removeRigidBody(&body);
    int flags = body.getCollisionFlags();
    if (b.kinematic) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
        // Speed left from a time as a dynamic body would otherwise stay with it.
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0, 0, 0);
        // With no children there is no shape to take an inertia from; at zero inertia Bullet does
        // not let torques turn the body.
        if (!b.children.empty()) b.compound->calculateLocalInertia(b.mass, inertia);
        body.setMassProps(b.mass, inertia);
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    body.updateInertiaTensor();
    // Set before the body is added, because addRigidBody gives the world's gravity to bodies
    // without this flag. It also keeps later world gravity changes away from this one.
    if (b.gravity) body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    _world->addRigidBody(&body, GroupOf(b.layer), -1);
    // Comes after the mass is set, since Bullet stores gravity as a force worked out from the
    // mass.
    body.setGravity(b.gravity ? _world->getGravity() : btVector3(0, 0, 0));
    b.inWorld = true;
}

void BulletWorld::Step(float dt) {
    // _touches describes the latest step only.
    _touches.clear();
    // With 0 substeps Bullet advances once by exactly dt, without splitting the time or
    // interpolating.
    _world->stepSimulation(dt, 0);
}

void BulletWorld::WriteBack() {
    for (Body* b : _bodyOrder) {
        // Kinematic bodies take their pose from the scene, so writing one back would close a
        // circle; sleeping ones have not moved.
        if (b->kinematic || !b->inWorld || !b->body->isActive()) continue;
        const btTransform& pose = b->body->getWorldTransform();
        Transform& t = b->rigidbody->GetTransform();
        t.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        b->position = t.Position(); // as read back, so the next sync sees no teleport
        b->rotation = t.Rotation();
    }
}

// Finds the part behind a Bullet object. An object with neither tag, such as the probe of
// OverlapSphere, gives null.
BulletWorld::Part* BulletWorld::PartAt(const btCollisionObject* object, int childIndex) const {
    if (object->getUserIndex() == kPart) return static_cast<Part*>(object->getUserPointer());
    if (object->getUserIndex() != kBody) return nullptr;
    const Body& b = *static_cast<const Body*>(object->getUserPointer());
    if (b.children.empty()) return nullptr;
    if (childIndex >= 0 && size_t(childIndex) < b.children.size()) return b.children[size_t(childIndex)];
    // Without a usable child index the first child stands for the whole body.
    return b.children.front();
}

bool BulletWorld::MakeSegment(const Ray& ray, float maxDistance, btVector3& from, btVector3& to) const {
    const float length = glm::length(ray.direction);
    // Written as negations so that NaN is refused along with zero and negative values.
    if (!(length > 1e-12f) || !(maxDistance > 0)) return false;
    from = ToBt(ray.origin);
    // The direction's length does not matter: (0, 0, 2) with a distance of 5 ends 5 units away,
    // not 10.
    to = ToBt(ray.origin + ray.direction / length * std::min(maxDistance, kMaxRay));
    return true;
}

RaycastHit BulletWorld::MakeHit(const btCollisionObject* object, int childIndex, float fraction,
                                const btVector3& normal, const btVector3& from, const btVector3& to,
                                float length) const {
    RaycastHit hit;
    hit.point = ToGlm(from.lerp(to, fraction));
    hit.normal = glm::normalize(ToGlm(normal));
    // The fraction runs from 0 to 1 along the segment: 0.25 of a length of 8 is 2.
    hit.distance = fraction * length;
    if (const Part* p = PartAt(object, childIndex)) {
        hit.collider = p->collider;
        // Uses the owner, not the compound, so a hit on a trigger names its rigidbody too.
        hit.rigidbody = p->owner ? p->owner->rigidbody : nullptr;
        hit.object = hit.rigidbody ? &hit.rigidbody->GetSceneObject() : &p->collider->GetSceneObject();
    }
    return hit;
}

// Tests against the poses of the last sync; unlike Overlaps, it syncs nothing first.
bool BulletWorld::Raycast(const Ray& ray, float maxDistance, uint32_t mask, RaycastHit& hit) {
    btVector3 from, to;
    if (!MakeSegment(ray, maxDistance, from, to)) return false;
    ClosestRay cb;
    // The ray belongs to all groups, so no object refuses it; the caller's mask alone chooses the
    // layers.
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = int(mask);
    _world->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    hit = MakeHit(cb.m_collisionObject, cb.childIndex, cb.m_closestHitFraction, cb.normal, from, to, from.distance(to));
    return hit.collider != nullptr;
}

std::vector<RaycastHit> BulletWorld::RaycastAll(const Ray& ray, float maxDistance, uint32_t mask) {
    btVector3 from, to;
    if (!MakeSegment(ray, maxDistance, from, to)) return {};
    AllRay cb;
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = int(mask);
    _world->rayTest(from, to, cb);
    // Meshes report every triangle crossed, in no order: keep the nearest per object.
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    std::vector<RaycastHit> out;
    std::vector<const btCollisionObject*> seen;
    const float length = from.distance(to);
    // Sorted by distance, the first hit on an object is its nearest. A body counts as one object,
    // so its other children give no further hits.
    for (const auto& h : cb.hits) {
        if (std::find(seen.begin(), seen.end(), h.object) != seen.end()) continue;
        seen.push_back(h.object);
        RaycastHit hit = MakeHit(h.object, h.childIndex, h.fraction, h.normal, from, to, length);
        if (hit.collider) out.push_back(hit);
    }
    return out;
}

std::vector<Collider*> BulletWorld::Overlaps(Collider& collider, uint32_t mask) {
    std::vector<Collider*> found;
    auto it = _parts.find(&collider);
    if (it == _parts.end()) return found;
    Part& p = *it->second;
    // Only this collider and its body are brought up to date; the others are where the last sync
    // left them.
    SyncPart(p);
    if (p.owner) SyncBody(*p.owner);
    // A solid inside a compound has no object of its own, so its whole body is the probe and
    // whatever touches any of the body's parts is found.
    const btCollisionObject* self = p.object ? p.object.get() : p.owner ? p.owner->body.get() : nullptr;
    // An object without a broadphase handle is not in the world and has no filter group to test
    // with.
    if (!self || !self->getBroadphaseHandle()) return found;
    return TouchingProbe(const_cast<btCollisionObject&>(*self), self->getBroadphaseHandle()->m_collisionFilterGroup,
                         mask, &p);
}

// World bounds as of the last sync. For a solid in a compound they enclose the whole body, and a
// collider that has no object in the world gives nullopt.
std::optional<Bounds> BulletWorld::ColliderBounds(const Collider& collider) const {
    auto it = _parts.find(&collider);
    if (it == _parts.end()) return std::nullopt;
    const Part& p = *it->second;
    const btCollisionObject* object = p.object ? p.object.get() : p.compound ? p.compound->body.get() : nullptr;
    if (!object || !object->getBroadphaseHandle() || !object->getCollisionShape()) return std::nullopt;
    btVector3 lo, hi;
    object->getCollisionShape()->getAabb(object->getWorldTransform(), lo, hi);
    return Bounds{ToGlm(lo), ToGlm(hi)};
}

std::vector<Collider*> BulletWorld::OverlapSphere(glm::vec3 center, float radius, uint32_t mask) {
    btSphereShape shape(std::max(radius, kMinScale));
    // Lives on the stack and is never added to the world; contactTest accepts it all the same.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(ToBt(center, glm::quat(1, 0, 0, 0)));
    return TouchingProbe(probe, -1, mask, nullptr);
}

std::vector<Collider*> BulletWorld::TouchingProbe(btCollisionObject& probe, int group, uint32_t mask,
                                                  const Part* self) {
    TouchingContacts cb;
    cb.self = &probe;
    cb.m_collisionFilterGroup = group;
    cb.m_collisionFilterMask = int(mask);
    _world->contactTest(&probe, cb);
    std::vector<Collider*> found;
    for (auto [object, child] : cb.others) {
        const Part* other = PartAt(object, child);
        // Drops the collider that asked, which its own body may report through another of its
        // parts.
        if (!other || other == self) continue;
        // One pair can yield several contact points, but each collider is listed once, in the
        // order found.
        if (std::find(found.begin(), found.end(), other->collider) == found.end()) found.push_back(other->collider);
    }
    return found;
}

} // namespace Engine
