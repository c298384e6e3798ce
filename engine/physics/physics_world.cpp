/*
 * Runs the Bullet simulation and keeps it in step with the scene's components. Enabling a body,
 * collider or joint just queues it; prepare later turns the queues into proxies and constraints
 * and copies moved transforms into Bullet. simulate calls prepare, runs the wheels, applies stored
 * forces, steps Bullet, writes poses back and then notifies listeners and the contact tracker.
 * Outside a step the ray queries call prepare first too, so they see current placements. Proxies
 * are owned here while components and other proxies hold bare pointers to them, so removal has to
 * clear those links before a proxy is freed.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/log.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/height_field_collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_proxy.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"

namespace ks {

// Passes of the wheels' grip solver per step: enough for four wheels to agree.
constexpr int kWheelFrictionPasses = 3;

bool PhysicsProxy::dynamic() const { return kind == Kind::Body && body && !body->isKinematic(); }

namespace {

// Decides which pairs the broadphase may form: layers, ignored pairs, one body's own parts.
struct PairFilter : btOverlapFilterCallback {
    const PhysicsWorld* world = nullptr;
    // Decides whether two objects may form a pair at all. Two solid objects of which neither is
    // dynamic are refused, while a trigger may still pair with a static collider. The filter is
    // asked when a pair is formed, so a later change to layers or ignored pairs shows only after
    // refreshFiltering has re-added the objects.
    bool needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const override {
        const PhysicsProxy* a = proxyOf(static_cast<btCollisionObject*>(first->m_clientObject));
        const PhysicsProxy* b = proxyOf(static_cast<btCollisionObject*>(second->m_clientObject));
        if (!a || !b) return true;
        // Matches a body with the triggers that follow it, since both carry the same body pointer.
        if (a->body && a->body == b->body) return false;
        const bool solidA = a->kind != PhysicsProxy::Kind::Trigger, solidB = b->kind != PhysicsProxy::Kind::Trigger;
        if (solidA && solidB && !a->dynamic() && !b->dynamic()) return false;
        if (!world->layersCollide(a->layer, b->layer)) return false;
        for (const Collider* ca : a->colliders)
            for (const Collider* cb : b->colliders)
                if (world->isIgnoringCollision(*ca, *cb)) return false;
        // Jointed bodies may have asked not to touch each other.
        const btCollisionObject* oa = static_cast<btCollisionObject*>(first->m_clientObject);
        const btCollisionObject* ob = static_cast<btCollisionObject*>(second->m_clientObject);
        // Both directions are asked because each object keeps its own list of objects to ignore.
        return oa->checkCollideWith(ob) && ob->checkCollideWith(oa);
    }
};

// Converts a world pose to the Bullet pose of a body whose centre of mass is offset.
btTransform bodyPose(const Vec3& position, const Quat& rotation, const Vec3& massOffset) {
    // Bullet places a body by its centre of mass: position (0, 2, 0) with massOffset (0, 0.5, 0)
    // and no rotation gives origin (0, 2.5, 0). writeBack does the reverse.
    return toBullet(position + rotation * massOffset, rotation);
}

int depthOf(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* o = object.parent(); o; o = o->parent()) ++depth;
    return depth;
}

// The pose of a collider's shape relative to its object: the centre, scaled, plus any shape offset.
Vec3 shapeOffsetOf(Collider& collider, const Vec3& scale) {
    Vec3 offset = collider.center * scale;
    // A height field's shapeOffset is worked out in createShape, so this must be called after the
    // shape was built at the same scale.
    if (auto* field = dynamic_cast<HeightFieldCollider*>(&collider)) offset += field->shapeOffset();
    return offset;
}

}  // namespace

// Bullet refreshes the bounds of every collision object every step, the static ones (a track's
// road, ground and its hundreds of trigger volumes) included; on a race track that was most of
// the broad phase's time. Static objects only move through syncTransforms, which refreshes their
// bounds itself, so here only moving objects are refreshed.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* object = m_collisionObjects[i];
            if (object->isStaticObject()) continue;
            if (m_forceUpdateAllAabbs || object->isActive()) updateSingleAabb(object);
        }
    }
};

// Member order matters: world receives pointers to the four members above it, so they must be
// built before it and destroyed after it, which declaration order gives.
struct PhysicsBullet {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
};

PhysicsWorld::PhysicsWorld(Engine& engine) : owner(engine), bullet(std::make_unique<PhysicsBullet>()) {
    layerMatrix.fill(kAllLayers);
    bullet->filter.world = this;
    bullet->world.getPairCache()->setOverlapFilterCallback(&bullet->filter);
    bullet->world.setGravity(toBullet(gravityVector));
    contacts = std::make_unique<ContactTracker>(*this);
}

// Constraints go first because each refers to two rigid bodies, and those are freed with the
// proxies. Components may outlive the world, so their proxy pointers and registered flags are
// cleared rather than left dangling.
PhysicsWorld::~PhysicsWorld() {
    for (auto& ref : joints)
        if (Joint* j = ref.get()) j->releaseConstraint(bullet->world);
    for (auto& proxy : proxies) {
        for (Collider* c : proxy->colliders) {
            c->proxy = nullptr;
            c->registeredBody = nullptr;
        }
        if (proxy->kind == PhysicsProxy::Kind::Body && proxy->body) proxy->body->proxy = nullptr;
        removeFromWorld(*proxy);
    }
    for (WheelCollider* w : wheels) w->registered = false;
    proxies.clear();
    bodiesInWriteOrder.clear();
}

btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() { return bullet->world; }

void PhysicsWorld::setGravity(const Vec3& value) {
    gravityVector = value;
    // Bullet's own setGravity passes the value only to active bodies and knows nothing of
    // useGravity, so every body is set again after it and woken.
    bullet->world.setGravity(toBullet(value));
    for (auto& proxy : proxies)
        if (btRigidBody* rb = proxy->rigid()) {
            rb->setGravity(proxy->body->useGravity() ? toBullet(value) : btVector3(0, 0, 0));
            rb->activate(true);
        }
}

// --- layers and filtering

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::warning("PhysicsWorld.setLayerCollision: layers must be 0..31 (got " + std::to_string(a) + ", " +
                     std::to_string(b) + ")");
        return;
    }
    const bool before = layersCollide(a, b);
    if (collide) {
        layerMatrix[a] |= 1u << b;
        layerMatrix[b] |= 1u << a;
    } else {
        layerMatrix[a] &= ~(1u << b);
        layerMatrix[b] &= ~(1u << a);
    }
    if (before != collide) filteringDirty = true;
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    // Layers outside 0..31 have no row and collide with everything; the check also keeps the shift
    // within 32 bits.
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (layerMatrix[a] >> b) & 1u;
}

namespace {
// Puts the two pointers in one fixed order, so (a, b) and (b, a) give the same key. std::less is
// used because plain < on unrelated pointers has no guaranteed order.
std::pair<const Collider*, const Collider*> orderedPair(const Collider* a, const Collider* b) {
    return std::less<const Collider*>()(a, b) ? std::make_pair(a, b) : std::make_pair(b, a);
}
}  // namespace

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    const auto key = orderedPair(&a, &b);
    const bool changed = ignore ? ignoredPairs.insert(key).second : ignoredPairs.erase(key) > 0;
    if (!changed) return;
    // Re-adding both objects makes the broadphase ask the filter again.
    if (a.proxy) refreshFiltering(*a.proxy);
    if (b.proxy && b.proxy != a.proxy) refreshFiltering(*b.proxy);
}

bool PhysicsWorld::isIgnoringCollision(const Collider& a, const Collider& b) const {
    if (ignoredPairs.empty()) return false;
    return ignoredPairs.count(orderedPair(&a, &b)) > 0;
}

// Taking the object out of the world drops its pairs, and adding it back makes the broadphase form
// them anew through PairFilter. addToWorld also reads the layer again, so this is how a layer
// change takes effect.
void PhysicsWorld::refreshFiltering(PhysicsProxy& proxy) {
    if (!proxy.inWorld) return;
    removeFromWorld(proxy);
    addToWorld(proxy);
}

// --- registration

void PhysicsWorld::colliderEnabled(Collider& collider) { pendingColliders.emplace_back(&collider); }

void PhysicsWorld::colliderDisabled(Collider& collider) {
    std::erase_if(pendingColliders, [&](const Ref<Collider>& r) { return r.get() == &collider || !r; });
    if (collider.proxy) detachCollider(collider, true);
}

void PhysicsWorld::colliderChanged(Collider& collider) {
    if (!collider.isActiveAndEnabled()) return;
    if (collider.proxy) detachCollider(collider, true);
    pendingColliders.emplace_back(&collider);
}

void PhysicsWorld::bodyEnabled(RigidBody& body) { pendingBodies.emplace_back(&body); }

// Takes the body out without losing what hung on it. Contacts end and joints are released while
// the proxy still exists, then its colliders and follower triggers go back into the queue, to be
// attached to a body further up or given proxies of their own by the next prepare. The joints stay
// in the joints list, so they are built again once the body returns.
void PhysicsWorld::bodyDisabled(RigidBody& body) {
    std::erase_if(pendingBodies, [&](const Ref<RigidBody>& r) { return r.get() == &body || !r; });
    PhysicsProxy* proxy = body.proxy;
    if (!proxy) return;
    contacts->endPairsOf(&body);
    dropJointsOf(*proxy);
    for (Collider* c : proxy->colliders) {
        c->proxy = nullptr;
        c->childIndex = -1;
        c->registeredBody = nullptr;
        if (c->isActiveAndEnabled()) pendingColliders.emplace_back(c);
    }
    proxy->colliders.clear();
    for (PhysicsProxy* follower : std::vector<PhysicsProxy*>(proxy->followers))
        if (Collider* c = follower->colliderAt(0)) {
            detachCollider(*c, true);
            if (c->isActiveAndEnabled()) pendingColliders.emplace_back(c);
        }
    body.proxy = nullptr;
    destroyProxy(proxy);
}

void PhysicsWorld::bodyChanged(RigidBody& body) {
    if (body.proxy) rebuildBodyShape(*body.proxy);
}

void PhysicsWorld::jointEnabled(Joint& joint) { joints.emplace_back(&joint); }

// The proxies are collected before the release and re-added after it, since only then does
// PairFilter let the two bodies meet again.
void PhysicsWorld::jointDisabled(Joint& joint) {
    std::vector<PhysicsProxy*> joined;
    for (auto& proxy : proxies)
        if (std::erase(proxy->joints, &joint)) joined.push_back(proxy.get());
    joint.releaseConstraint(bullet->world);
    // The freed bodies may touch again.
    for (PhysicsProxy* proxy : joined) refreshFiltering(*proxy);
    std::erase_if(joints, [&](const Ref<Joint>& r) { return r.get() == &joint || !r; });
}

void PhysicsWorld::wheelEnabled(WheelCollider& wheel) {
    if (std::find(wheels.begin(), wheels.end(), &wheel) == wheels.end()) wheels.push_back(&wheel);
    wheel.registered = true;
}

void PhysicsWorld::wheelDisabled(WheelCollider& wheel) {
    std::erase(wheels, &wheel);
    wheel.registered = false;
}

void PhysicsWorld::addStepListener(PhysicsStepListener& listener) {
    if (std::find(listeners.begin(), listeners.end(), &listener) == listeners.end()) listeners.push_back(&listener);
}

// Leaves a null in place of the listener, so that one removed from inside afterPhysicsStep does
// not shift the entries simulate is walking; simulate erases the nulls afterwards.
void PhysicsWorld::removeStepListener(PhysicsStepListener& listener) {
    std::replace(listeners.begin(), listeners.end(), &listener, static_cast<PhysicsStepListener*>(nullptr));
}

// --- building Bullet objects

RigidBody* PhysicsWorld::registeredBodyFor(Collider& collider) {
    for (SceneObject* o = &collider.object(); o; o = o->parent())
        if (RigidBody* body = o->getComponent<RigidBody>())
            if (body->isActiveAndEnabled() && body->proxy) return body;
    return nullptr;
}

// Brings Bullet up to date in a fixed order: bodies first, so that colliders can find them, then
// colliders, then joints, which need their bodies' proxies, and last the transforms. It does
// nothing during a step, since registering would alter the world while Bullet or the wheels use
// it.
void PhysicsWorld::prepare() {
    if (stepping) return;
    std::vector<Ref<RigidBody>> bodies = std::move(pendingBodies);
    pendingBodies.clear();
    for (const auto& ref : bodies)
        if (RigidBody* body = ref.get())
            if (body->isActiveAndEnabled() && !body->proxy) buildBody(*body);

    // buildBody may have queued colliders above, so the queue is taken only now; whatever is added
    // during this loop waits for the next prepare.
    std::vector<Ref<Collider>> colliders = std::move(pendingColliders);
    pendingColliders.clear();
    std::vector<PhysicsProxy*> dirtyBodies;
    for (const auto& ref : colliders) {
        Collider* collider = ref.get();
        if (!collider || !collider->isActiveAndEnabled()) continue;
        RigidBody* body = registeredBodyFor(*collider);
        if (collider->proxy) {
            const bool inBody = collider->proxy->kind == PhysicsProxy::Kind::Body;
            const bool wantsBody = body && !collider->isTrigger() && !collider->staticOnly();
            if (collider->registeredBody == body && inBody == wantsBody) continue;
            detachCollider(*collider, true);
        }
        if (body && !collider->isTrigger() && !collider->staticOnly()) {
            PhysicsProxy* proxy = body->proxy;
            collider->proxy = proxy;
            collider->registeredBody = body;
            proxy->colliders.push_back(collider);
            // Bodies are collected and rebuilt after the loop, so five colliders joining one body
            // cost one rebuild here.
            if (std::find(dirtyBodies.begin(), dirtyBodies.end(), proxy) == dirtyBodies.end())
                dirtyBodies.push_back(proxy);
        } else {
            if (body && !collider->isTrigger())
                Log::warning("Collider on '" + collider->object().name() +
                             "' can only be static geometry; it does not move with its body");
            createColliderProxy(*collider, collider->isTrigger() ? body : nullptr);
        }
    }
    for (PhysicsProxy* proxy : dirtyBodies) rebuildBodyShape(*proxy);

    // A joint whose bodies are not both registered stays without a constraint and is tried again
    // at the next prepare.
    for (const auto& ref : joints)
        if (Joint* joint = ref.get())
            if (!joint->hasConstraint()) buildJoint(*joint);

    if (filteringDirty) {
        filteringDirty = false;
        for (auto& proxy : proxies) refreshFiltering(*proxy);
    }
    syncTransforms();
}

// Gives one static or trigger collider a Bullet object of its own. followBody is passed for
// triggers only; it puts the proxy on that body's followers, so writeBack carries it along after a
// step. Returns nullptr, with the collider's links cleared again, when no shape can be built.
PhysicsProxy* PhysicsWorld::createColliderProxy(Collider& collider, RigidBody* followBody) {
    auto proxy = std::make_unique<PhysicsProxy>();
    proxy->kind = collider.isTrigger() ? PhysicsProxy::Kind::Trigger : PhysicsProxy::Kind::Static;
    proxy->follow = &collider.object();
    proxy->body = followBody;
    proxy->layer = collider.object().layer();
    const Vec3 scale = collider.object().transform().lossyScale();
    collider.registeredBody = followBody;
    collider.proxy = proxy.get();
    auto shape = collider.createShape(scale);
    if (!shape) {
        collider.proxy = nullptr;
        collider.registeredBody = nullptr;
        return nullptr;
    }
    proxy->localOffset = btTransform(btQuaternion::getIdentity(), toBullet(shapeOffsetOf(collider, scale)));
    proxy->object = std::make_unique<btCollisionObject>();
    proxy->object->setCollisionShape(shape.get());
    proxy->shapes.push_back(std::move(shape));
    proxy->colliders.push_back(&collider);
    proxy->object->setUserPointer(proxy.get());
    proxy->object->setFriction(collider.friction);
    proxy->object->setRestitution(collider.bounciness);
    if (proxy->kind == PhysicsProxy::Kind::Trigger) {
        // Triggers report overlaps but push nothing. One that follows a body is marked kinematic
        // rather than static, because updateAabbs skips static objects.
        proxy->object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                         (followBody ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                     : btCollisionObject::CF_STATIC_OBJECT));
        proxy->object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        proxy->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        proxy->object->setActivationState(ISLAND_SLEEPING);
    }
    const Transform& t = collider.object().transform();
    proxy->object->setWorldTransform(toBullet(t.position(), t.rotation()) * proxy->localOffset);
    proxy->syncedVersion = t.version();
    collider.syncedVersion = t.version();
    collider.childIndex = 0;
    PhysicsProxy* raw = proxy.get();
    if (followBody && followBody->proxy) followBody->proxy->followers.push_back(raw);
    proxies.push_back(std::move(proxy));
    bodyOrderStale = true;
    addToWorld(*raw);
    return raw;
}

// Creates the body with an empty compound first and fills it at the end through rebuildBodyShape.
// The motion state is null because poses are exchanged directly by syncTransforms and writeBack.
void PhysicsWorld::buildBody(RigidBody& body) {
    auto proxy = std::make_unique<PhysicsProxy>();
    proxy->kind = PhysicsProxy::Kind::Body;
    proxy->body = &body;
    proxy->follow = &body.object();
    proxy->layer = body.object().layer();
    proxy->depth = depthOf(body.object());
    proxy->compound = std::make_unique<btCompoundShape>(true, 0);
    btRigidBody::btRigidBodyConstructionInfo info(body.mass(), nullptr, proxy->compound.get(), btVector3(1, 1, 1));
    auto rigid = std::make_unique<btRigidBody>(info);
    rigid->setUserPointer(proxy.get());
    PhysicsProxy* raw = proxy.get();
    proxy->object = std::move(rigid);
    // registeredBodyFor only accepts bodies with a proxy, so this must be set before the collider
    // scan below.
    body.proxy = raw;
    proxies.push_back(std::move(proxy));
    bodyOrderStale = true;
    const Transform& t = body.object().transform();
    raw->massOffset = body.centerOfMass() * t.lossyScale();
    const btTransform pose = bodyPose(t.position(), t.rotation(), raw->massOffset);
    raw->object->setWorldTransform(pose);
    raw->object->setInterpolationWorldTransform(pose);
    raw->syncedVersion = t.version();
    body.applySettings();
    raw->rigid()->setLinearVelocity(toBullet(body.initialVelocity));
    raw->rigid()->setAngularVelocity(toBullet(body.initialAngularVelocity));
    addToWorld(*raw);
    // Colliders below now belong to this body, unless a nearer body holds them.
    for (Collider* c : body.object().getComponentsInChildren<Collider>(false)) {
        if (!c->isActiveAndEnabled()) continue;
        if (registeredBodyFor(*c) != &body) continue;
        if (c->proxy && c->registeredBody == &body) continue;
        if (c->proxy) detachCollider(*c, true);
        pendingColliders.emplace_back(c);
    }
    rebuildBodyShape(*raw);
}

// Builds the whole compound again from the collider list. The body leaves the world while its
// shape, mass offset and pose change, so no pair keeps contacts made with the old shapes.
// Colliders that yield no shape are dropped, and child indices are counted over those kept, so
// index i means the same collider in the compound, shapes, colliders and childVersions.
void PhysicsWorld::rebuildBodyShape(PhysicsProxy& proxy) {
    RigidBody& body = *proxy.body;
    btRigidBody* rigid = proxy.rigid();
    const bool wasInWorld = proxy.inWorld;
    if (wasInWorld) removeFromWorld(proxy);
    const Transform& bodyTransform = body.object().transform();
    const Quat inverseRotation = glm::inverse(bodyTransform.rotation());
    const Vec3 bodyPosition = bodyTransform.position();
    proxy.massOffset = body.centerOfMass() * bodyTransform.lossyScale();

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(proxy.colliders.size()));
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<Collider*> kept;
    float friction = 0, bounciness = 0;
    for (Collider* c : proxy.colliders) {
        const Transform& t = c->object().transform();
        const Vec3 scale = t.lossyScale();
        auto shape = c->createShape(scale);
        if (!shape) {
            c->proxy = nullptr;
            c->registeredBody = nullptr;
            continue;
        }
        const Quat relativeRotation = inverseRotation * t.rotation();
        const Vec3 relativePosition = inverseRotation * (t.position() - bodyPosition);
        // Child position seen from the centre of mass: body at (10, 0, 0), collider at (12, 1, 0),
        // no rotation or shape offset and massOffset (0, 0.5, 0) give (2, 0.5, 0).
        const Vec3 local = relativePosition + relativeRotation * shapeOffsetOf(*c, scale) - proxy.massOffset;
        compound->addChildShape(toBullet(local, relativeRotation), shape.get());
        c->childIndex = static_cast<int>(kept.size());
        c->syncedVersion = t.version();
        // The body has one friction and one bounciness for all its children, so the highest wins:
        // 0.4 and 0.9 give 0.9.
        friction = std::max(friction, c->friction);
        bounciness = std::max(bounciness, c->bounciness);
        kept.push_back(c);
        shapes.push_back(std::move(shape));
    }
    // The body is pointed at the new compound before the old one and its shapes are freed by the
    // moves below.
    rigid->setCollisionShape(compound.get());
    proxy.compound = std::move(compound);
    proxy.shapes = std::move(shapes);
    proxy.colliders = std::move(kept);
    proxy.childVersions.assign(proxy.colliders.size(), 0);
    for (size_t i = 0; i < proxy.colliders.size(); ++i)
        proxy.childVersions[i] = proxy.colliders[i]->object().transform().version();
    rigid->setFriction(proxy.colliders.empty() ? 0.6f : friction);
    rigid->setRestitution(bounciness);
    const btTransform pose = bodyPose(bodyPosition, bodyTransform.rotation(), proxy.massOffset);
    rigid->setWorldTransform(pose);
    rigid->setInterpolationWorldTransform(pose);
    body.applySettings();
    if (wasInWorld || !proxy.inWorld) addToWorld(proxy);
}

void PhysicsWorld::addToWorld(PhysicsProxy& proxy) {
    if (proxy.inWorld || !proxy.object) return;
    proxy.layer = proxy.follow ? proxy.follow->layer() : proxy.layer;
    if (btRigidBody* rigid = proxy.rigid()) {
        const btVector3 gravity = rigid->getGravity();
        bullet->world.addRigidBody(rigid, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        // Bullet gives every added body the world's gravity; bodies without gravity keep theirs.
        rigid->setGravity(proxy.body->useGravity() ? toBullet(gravityVector) : gravity);
    } else {
        bullet->world.addCollisionObject(proxy.object.get(), btBroadphaseProxy::DefaultFilter,
                                         btBroadphaseProxy::AllFilter);
    }
    proxy.inWorld = true;
}

void PhysicsWorld::removeFromWorld(PhysicsProxy& proxy) {
    if (!proxy.inWorld) return;
    if (btRigidBody* rigid = proxy.rigid()) bullet->world.removeRigidBody(rigid);
    else bullet->world.removeCollisionObject(proxy.object.get());
    proxy.inWorld = false;
}

// Frees the proxy, so the pointer is dead afterwards and callers must have cleared the components'
// links first. Marking the order stale matters because bodiesInWriteOrder holds bare pointers,
// which writeBack then gathers again before using.
void PhysicsWorld::destroyProxy(PhysicsProxy* proxy) {
    removeFromWorld(*proxy);
    for (auto& other : proxies) std::erase(other->followers, proxy);
    auto it = std::find_if(proxies.begin(), proxies.end(), [&](const auto& p) { return p.get() == proxy; });
    if (it != proxies.end()) proxies.erase(it);
    bodyOrderStale = true;
}

// For a body's collider the compound is rebuilt without it, and contact tracking is given one of
// the remaining colliders, or null when none is left. For a static or trigger collider the whole
// proxy goes; its contact pairs are ended before that, while the proxy still exists.
void PhysicsWorld::detachCollider(Collider& collider, bool endPairs) {
    PhysicsProxy* proxy = collider.proxy;
    if (!proxy) return;
    if (proxy->kind == PhysicsProxy::Kind::Body) {
        std::erase(proxy->colliders, &collider);
        collider.proxy = nullptr;
        collider.childIndex = -1;
        collider.registeredBody = nullptr;
        rebuildBodyShape(*proxy);
        if (endPairs)
            contacts->colliderLeftBody(collider, *proxy->body,
                                       proxy->colliders.empty() ? nullptr : proxy->colliders.front());
        return;
    }
    collider.proxy = nullptr;
    collider.childIndex = -1;
    collider.registeredBody = nullptr;
    if (endPairs) contacts->endPairsOf(&collider);
    destroyProxy(proxy);
}

// Does nothing while either body has no proxy; an empty connectedBody ties the joint to the world.
// Both proxies list the joint, so that dropJointsOf finds it whichever body goes first.
void PhysicsWorld::buildJoint(Joint& joint) {
    RigidBody* own = joint.getComponent<RigidBody>();
    if (!own || !own->proxy) return;
    RigidBody* other = joint.connectedBody.get();
    if (other && !other->proxy) return;
    joint.createConstraint(bullet->world, *own->proxy, other ? other->proxy : nullptr);
    if (!joint.hasConstraint()) return;
    own->proxy->joints.push_back(&joint);
    if (other) other->proxy->joints.push_back(&joint);
}

void PhysicsWorld::dropJointsOf(PhysicsProxy& proxy) {
    // Walks a copy, since the inner loop also erases from this proxy's own list.
    for (Joint* joint : std::vector<Joint*>(proxy.joints)) {
        joint->releaseConstraint(bullet->world);
        for (auto& other : proxies) std::erase(other->joints, joint);
    }
    proxy.joints.clear();
}

// --- stepping

void PhysicsWorld::syncTransforms() {
    for (auto& owned : proxies) {
        PhysicsProxy& proxy = *owned;
        if (!proxy.follow) continue;
        const Transform& t = proxy.follow->transform();
        if (proxy.follow->layer() != proxy.layer) refreshFiltering(proxy);
        if (proxy.kind == PhysicsProxy::Kind::Body) {
            RigidBody& body = *proxy.body;
            btRigidBody* rigid = proxy.rigid();
            if (body.isKinematic() && body.hasKinematicTarget) {
                // Kinematic moves keep their contacts: Bullet derives the body's velocity from the move.
                rigid->setWorldTransform(bodyPose(body.kinematicPosition, body.kinematicRotation, proxy.massOffset));
                body.hasKinematicTarget = false;
                proxy.syncedVersion = ~0ull;  // the write-back after the step records the new version
            } else if (t.version() != proxy.syncedVersion) {
                const btTransform pose = bodyPose(t.position(), t.rotation(), proxy.massOffset);
                rigid->setWorldTransform(pose);
                if (!body.isKinematic()) {
                    // A teleport: no velocity from the jump, and no contact survives it.
                    rigid->setInterpolationWorldTransform(pose);
                    if (proxy.inWorld) {
                        bullet->world.updateSingleAabb(rigid);
                        bullet->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(
                            rigid->getBroadphaseHandle(), &bullet->dispatcher);
                    }
                }
                rigid->activate(true);
                proxy.syncedVersion = t.version();
                for (PhysicsProxy* follower : proxy.followers) follower->syncedVersion = ~0ull;
            }
            // Colliders moved relative to their body (animated parts) move their compound child.
            for (size_t i = 0; i < proxy.colliders.size(); ++i) {
                Collider& c = *proxy.colliders[i];
                const Transform& ct = c.object().transform();
                if (ct.version() == proxy.childVersions[i]) continue;
                proxy.childVersions[i] = ct.version();
                if (&c.object() == proxy.follow) continue;
                const Quat inverseRotation = glm::inverse(t.rotation());
                const Quat relativeRotation = inverseRotation * ct.rotation();
                const Vec3 local = inverseRotation * (ct.position() - t.position()) +
                                   relativeRotation * shapeOffsetOf(c, ct.lossyScale()) - proxy.massOffset;
                const btTransform child = toBullet(local, relativeRotation);
                const btTransform& existing = proxy.compound->getChildTransform(static_cast<int>(i));
                // updateChildTransform also refits the compound's bounds, so it is left out when
                // the pose relative to the body is unchanged.
                if (!(existing == child)) proxy.compound->updateChildTransform(static_cast<int>(i), child, true);
            }
        } else if (t.version() != proxy.syncedVersion) {
            proxy.object->setWorldTransform(toBullet(t.position(), t.rotation()) * proxy.localOffset);
            if (proxy.inWorld) {
                // updateAabbs skips static objects, so the bounds are refreshed here; cached
                // contacts from the old place are cleared as well.
                bullet->world.updateSingleAabb(proxy.object.get());
                bullet->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(
                    proxy.object->getBroadphaseHandle(), &bullet->dispatcher);
            }
            proxy.syncedVersion = t.version();
        }
    }
}

// Hands the forces and impulses gathered on each body to Bullet just before the step. They are
// cleared for every body, so what a kinematic body collected is dropped instead of acting later.
void PhysicsWorld::applyBodyInputs(double step) {
    for (auto& owned : proxies) {
        if (owned->kind != PhysicsProxy::Kind::Body) continue;
        RigidBody& body = *owned->body;
        btRigidBody* rigid = owned->rigid();
        const bool any = body.pendingForce != Vec3(0) || body.pendingTorque != Vec3(0) ||
                         body.pendingImpulse != Vec3(0) || body.pendingAngularImpulse != Vec3(0);
        if (any && !body.isKinematic()) {
            rigid->activate(true);
            rigid->applyCentralForce(toBullet(body.pendingForce));
            rigid->applyTorque(toBullet(body.pendingTorque));
            rigid->applyCentralImpulse(toBullet(body.pendingImpulse));
            rigid->applyTorqueImpulse(toBullet(body.pendingAngularImpulse));
            const btVector3 spin = rigid->getAngularVelocity();
            const float limit = body.maxAngularVelocity();
            // Scales the spin back to the limit with its direction kept: 14 against a limit of 7
            // is multiplied by 0.5.
            if (spin.length2() > limit * limit) rigid->setAngularVelocity(spin * (limit / spin.length()));
        }
        body.pendingForce = body.pendingTorque = body.pendingImpulse = body.pendingAngularImpulse = Vec3(0);
        // Taken after the impulses, so it includes them but not what the step's contacts do.
        body.velocityBeforeStep = fromBullet(rigid->getLinearVelocity());
    }
}

// Copies simulated poses to the transforms. Bodies nearer the root go first, because moving a
// parent carries child objects with it; a child body written later then gets its own pose back.
void PhysicsWorld::writeBack() {
    if (bodyOrderStale) {
        bodiesInWriteOrder.clear();
        for (auto& owned : proxies)
            if (owned->kind == PhysicsProxy::Kind::Body) bodiesInWriteOrder.push_back(owned.get());
        std::stable_sort(bodiesInWriteOrder.begin(), bodiesInWriteOrder.end(),
                         [](auto* a, auto* b) { return a->depth < b->depth; });
        bodyOrderStale = false;
    }
    for (PhysicsProxy* proxy : bodiesInWriteOrder) {
        btRigidBody* rigid = proxy->rigid();
        RigidBody& body = *proxy->body;
        // Bullet has no per-body spin limit.
        const btVector3 spin = rigid->getAngularVelocity();
        const float limit = body.maxAngularVelocity();
        if (spin.length2() > limit * limit) rigid->setAngularVelocity(spin * (limit / spin.length()));
        Transform& t = proxy->follow->transform();
        // A sleeping body is written only when its transform no longer matches the recorded
        // version, for example after its parent was moved above.
        if (rigid->isActive() || proxy->syncedVersion != t.version()) {
            const btTransform& pose = rigid->getWorldTransform();
            const Quat rotation = fromBullet(pose.getRotation());
            t.setPositionAndRotation(fromBullet(pose.getOrigin()) - rotation * proxy->massOffset, rotation);
        }
        // Recorded after the write, so the next syncTransforms does not mistake it for a move from
        // outside.
        proxy->syncedVersion = t.version();
        for (size_t i = 0; i < proxy->colliders.size(); ++i)
            proxy->childVersions[i] = proxy->colliders[i]->object().transform().version();
        for (PhysicsProxy* follower : proxy->followers) {
            const Transform& ft = follower->follow->transform();
            if (follower->syncedVersion == ft.version()) continue;
            follower->object->setWorldTransform(toBullet(ft.position(), ft.rotation()) * follower->localOffset);
            bullet->world.updateSingleAabb(follower->object.get());
            follower->syncedVersion = ft.version();
        }
    }
}

// Runs one step. prepare comes first because it refuses to work once stepping is set; the flag is
// cleared before the listeners run, so their ray queries register pending changes again. Contacts
// are updated last, after the listeners.
void PhysicsWorld::simulate(double step) {
    prepare();
    stepping = true;
    const std::vector<WheelCollider*> activeWheels(wheels);
    for (WheelCollider* wheel : activeWheels) wheel->beginStep(*this, step);
    for (int pass = 0; pass < kWheelFrictionPasses; ++pass)
        for (WheelCollider* wheel : activeWheels) wheel->solveFriction();
    for (WheelCollider* wheel : activeWheels) wheel->endStep(step);
    applyBodyInputs(step);
    // With 0 substeps Bullet advances by exactly this step, without splitting it or carrying time
    // over.
    bullet->world.stepSimulation(static_cast<btScalar>(step), 0, static_cast<btScalar>(step));
    stepping = false;
    writeBack();
    ++steps;
    // Indexed, with the size read anew each time, because a listener may add another one while
    // this runs.
    for (size_t i = 0; i < listeners.size(); ++i)
        if (listeners[i]) listeners[i]->afterPhysicsStep(step);
    std::erase(listeners, nullptr);
    contacts->update(bullet->dispatcher);
}

// --- queries

namespace {

struct RayFilterSettings {
    uint32_t layerMask = kAllLayers;
    bool includeTriggers = false;
    const RigidBody* ignoredBody = nullptr;
    // Objects without a proxy are not hit. ignoredBody also excludes the triggers that follow that
    // body, since their body pointer is the same.
    bool accepts(const btBroadphaseProxy* handle) const {
        const PhysicsProxy* proxy = proxyOf(static_cast<const btCollisionObject*>(handle->m_clientObject));
        if (!proxy) return false;
        if (proxy->kind == PhysicsProxy::Kind::Trigger && !includeTriggers) return false;
        if (!((layerMask >> proxy->layer) & 1u)) return false;
        if (ignoredBody && proxy->body == ignoredBody) return false;
        return true;
    }
};

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, RayFilterSettings settings)
        : ClosestRayResultCallback(from, to), settings(settings) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* handle) const override { return settings.accepts(handle); }
    // Remembers the part and triangle that the base class does not keep. Bullet calls this for
    // hits nearer than the best so far, so the last values stored belong to the closest hit. -1
    // stands for a shape that gives no such detail.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        part = result.m_localShapeInfo ? result.m_localShapeInfo->m_shapePart : -1;
        triangle = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    RayFilterSettings settings;
    int part = -1, triangle = -1;
};

struct AllRays : btCollisionWorld::RayResultCallback {
    AllRays(const btVector3& from, const btVector3& to, RayFilterSettings settings)
        : from(from), to(to), settings(settings) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* handle) const override { return settings.accepts(handle); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        Hit hit;
        hit.object = result.m_collisionObject;
        hit.fraction = result.m_hitFraction;
        hit.normal = normalInWorldSpace
                         ? result.m_hitNormalLocal
                         : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        hit.part = result.m_localShapeInfo ? result.m_localShapeInfo->m_shapePart : -1;
        hit.triangle = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        hits.push_back(hit);
        m_collisionObject = result.m_collisionObject;
        // Returning the unchanged fraction, 1, keeps the ray at full length, so objects behind the
        // first hit are reported too.
        return m_closestHitFraction;
    }
    struct Hit {
        const btCollisionObject* object;
        btScalar fraction;
        btVector3 normal;
        int part, triangle;
    };
    btVector3 from, to;
    RayFilterSettings settings;
    std::vector<Hit> hits;
};

}  // namespace

// Translates a Bullet hit into engine terms. An object without a proxy gives a hit with point,
// normal and distance only. Bodies report a collider but no triangle or texture coordinate,
// because the child index has taken the triangle's place.
RaycastHit PhysicsWorld::makeHit(const btCollisionObject* object, int part, int triangle, const Vec3& point,
                                 const Vec3& normal, float distance) const {
    RaycastHit hit;
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    const PhysicsProxy* proxy = proxyOf(object);
    if (!proxy) return hit;
    // In a compound Bullet reports the child's index where a mesh would report its triangle.
    const bool compound = proxy->kind == PhysicsProxy::Kind::Body;
    hit.collider = compound ? proxy->colliderAt(triangle) : proxy->colliderAt(0);
    hit.triangleIndex = compound ? -1 : (part >= 0 ? triangle : -1);
    if (proxy->kind == PhysicsProxy::Kind::Body) hit.body = proxy->body;
    else if (proxy->body) hit.body = proxy->body;
    if (hit.collider && !compound) {
        const btTransform& pose = object->getWorldTransform();
        // The object's pose includes localOffset, so the point ends up in the shape's own space,
        // as textureCoordAt expects.
        const Vec3 local = fromBullet(pose.invXform(toBullet(point)));
        hit.textureCoord = hit.collider->textureCoordAt(triangle, local);
    }
    return hit;
}

// Finds the nearest hit. A zero direction or a distance that is not positive, NaN included, gives
// nullopt. direction need not be a unit vector: (0, -2, 0) with maxDistance 10 and a hit at
// fraction 0.3 gives distance 3.
std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                uint32_t layerMask, bool includeTriggers) {
    RayFilterSettings settings{layerMask, includeTriggers, nullptr};
    const float length = glm::length(direction);
    if (length < 1e-9f || !(maxDistance > 0)) return std::nullopt;
    prepare();
    const Vec3 unit = direction / length;
    // An infinite ray has no end point to hand to Bullet, so a length of 100000 stands in for it.
    const float reach = std::isfinite(maxDistance) ? maxDistance : 1e5f;
    const btVector3 from = toBullet(origin), to = toBullet(origin + unit * reach);
    ClosestRay callback(from, to, settings);
    bullet->world.rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    Vec3 normal = glm::normalize(fromBullet(callback.m_hitNormalWorld));
    // Turned to face the ray's origin, as a mesh can be hit from behind.
    if (glm::dot(normal, unit) > 0) normal = -normal;
    return makeHit(callback.m_collisionObject, callback.part, callback.triangle, fromBullet(callback.m_hitPointWorld),
                   normal, callback.m_closestHitFraction * reach);
}

// The variant that also works inside a step: while stepping it queries the world as it stands.
// Triggers are always left out, and ignoredBody lets a ray start inside a body's own colliders
// without hitting them.
std::optional<RaycastHit> PhysicsWorld::raycastExcluding(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                         const RigidBody* ignoredBody, uint32_t layerMask) {
    RayFilterSettings settings{layerMask, false, ignoredBody};
    const float length = glm::length(direction);
    if (length < 1e-9f || !(maxDistance > 0)) return std::nullopt;
    if (!stepping) prepare();
    const Vec3 unit = direction / length;
    const btVector3 from = toBullet(origin), to = toBullet(origin + unit * maxDistance);
    ClosestRay callback(from, to, settings);
    bullet->world.rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    Vec3 normal = glm::normalize(fromBullet(callback.m_hitNormalWorld));
    if (glm::dot(normal, unit) > 0) normal = -normal;
    // Wheels want where and what they touch; texture coordinates are left out.
    RaycastHit hit;
    hit.point = fromBullet(callback.m_hitPointWorld);
    hit.normal = normal;
    hit.distance = callback.m_closestHitFraction * maxDistance;
    if (const PhysicsProxy* proxy = proxyOf(callback.m_collisionObject)) {
        const bool compound = proxy->kind == PhysicsProxy::Kind::Body;
        hit.collider = compound ? proxy->colliderAt(callback.triangle) : proxy->colliderAt(0);
        hit.triangleIndex = compound ? -1 : (callback.part >= 0 ? callback.triangle : -1);
        if (proxy->body) hit.body = proxy->body;
    }
    return hit;
}

// Collects hits along the whole ray and returns them nearest first, with the same limits on
// direction and distance as raycast. One mesh can appear several times when the ray crosses more
// than one of its triangles.
std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t layerMask, bool includeTriggers) {
    std::vector<RaycastHit> out;
    const float length = glm::length(direction);
    if (length < 1e-9f || !(maxDistance > 0)) return out;
    prepare();
    const Vec3 unit = direction / length;
    const float reach = std::isfinite(maxDistance) ? maxDistance : 1e5f;
    const btVector3 from = toBullet(origin), to = toBullet(origin + unit * reach);
    AllRays callback(from, to, RayFilterSettings{layerMask, includeTriggers, nullptr});
    bullet->world.rayTest(from, to, callback);
    std::sort(callback.hits.begin(), callback.hits.end(), [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    for (const auto& h : callback.hits) {
        Vec3 normal = glm::normalize(fromBullet(h.normal));
        if (glm::dot(normal, unit) > 0) normal = -normal;
        const Vec3 point = origin + unit * (h.fraction * reach);
        out.push_back(makeHit(h.object, h.part, h.triangle, point, normal, h.fraction * reach));
    }
    return out;
}

}  // namespace ks
