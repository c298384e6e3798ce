/*
 * Compares the contacts of the step just simulated with the pairs kept from the step before and
 * sends enter, stay and exit events to the components on both sides. update() gathers contact
 * points into pairs, sorts them by creation serial, replaces the stored pairs and only then calls
 * handlers. Handlers may disable or remove things in the middle of this, so delivery works on
 * copies and Refs, and endPairsOf() queues its exits in lateExits while the dispatching flag is
 * set. endedDuringDispatch remembers those pairs so that no further enter or stay goes out for
 * them.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_proxy.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace ks {

namespace {

// Contacts further apart than this are Bullet's look-ahead, not touching.
constexpr float kSolidContactDistance = 0.01f;
// Triggers count only from actual touch: a gap of 0.005 is a contact between solids but not with a
// trigger.
constexpr float kTriggerContactDistance = 0.0f;

// Identity of one side of a pair. All colliders of a body share the body's key, so a body whose
// three colliders overlap one trigger volume makes one pair and one enter, not three.
const void* sideKey(const PhysicsProxy& proxy, Collider* collider) {
    if (proxy.kind == PhysicsProxy::Kind::Body) return proxy.body;
    return collider;
}

// Must pick the same thing as sideKey(), since the serial orders the very sides that the key
// identifies.
uint64_t sideSerial(const PhysicsProxy& proxy, Collider* collider) {
    if (proxy.kind == PhysicsProxy::Kind::Body) return proxy.body->creationSerial();
    return collider->creationSerial();
}

// Compares side a first, then side b: serials (3, 9) come before (3, 12), and both before (5, 6).
bool deliveredBefore(const auto& x, const auto& y) {
    if (x.a.serial != y.a.serial) return x.a.serial < y.a.serial;
    return x.b.serial < y.b.serial;
}

}  // namespace

void ContactTracker::update(btDispatcher& dispatcher) {
    std::vector<Pair> current;
    std::unordered_map<PairKey, size_t, KeyHash> currentIndex;
    const int manifoldCount = dispatcher.getNumManifolds();
    for (int m = 0; m < manifoldCount; ++m) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        // Bullet can keep a manifold while only the bounds overlap, so one without points is no
        // contact.
        if (points == 0) continue;
        PhysicsProxy* proxyA = proxyOf(manifold->getBody0());
        PhysicsProxy* proxyB = proxyOf(manifold->getBody1());
        if (!proxyA || !proxyB) continue;
        const bool trigger =
            proxyA->kind == PhysicsProxy::Kind::Trigger || proxyB->kind == PhysicsProxy::Kind::Trigger;
        const float limit = trigger ? kTriggerContactDistance : kSolidContactDistance;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() > limit) continue;
            Collider* colliderA = proxyA->colliderAt(point.m_index0);
            Collider* colliderB = proxyB->colliderAt(point.m_index1);
            if (!colliderA || !colliderB) continue;
            const void* keyA = sideKey(*proxyA, colliderA);
            const void* keyB = sideKey(*proxyB, colliderB);
            const uint64_t serialA = sideSerial(*proxyA, colliderA);
            const uint64_t serialB = sideSerial(*proxyB, colliderB);
            // The older side is side a, whatever Bullet's order and the addresses.
            const bool swap = serialB < serialA;
            // Putting the older side first gives a pair the same key in each step, even if Bullet
            // reports its two objects the other way round; otherwise a lasting contact could look
            // like an exit and an enter.
            const PairKey key{swap ? keyB : keyA, swap ? keyA : keyB};
            auto found = currentIndex.find(key);
            if (found == currentIndex.end()) {
                Pair pair;
                pair.trigger = trigger;
                PhysicsProxy* first = swap ? proxyB : proxyA;
                PhysicsProxy* second = swap ? proxyA : proxyB;
                // The colliders of the first accepted point stand for their sides in the whole
                // pair; later points add only contacts and impulse.
                pair.a = {key.first, swap ? serialB : serialA, swap ? colliderB : colliderA, first->body};
                pair.b = {key.second, swap ? serialA : serialB, swap ? colliderA : colliderB, second->body};
                // Velocities from before the step are used because the solver has already changed
                // the current ones. A side without a body counts as standing still.
                const Vec3 velocityA = pair.a.body ? pair.a.body->velocityBeforeStep : Vec3(0);
                const Vec3 velocityB = pair.b.body ? pair.b.body->velocityBeforeStep : Vec3(0);
                pair.relativeVelocity = velocityA - velocityB;
                // The map holds positions rather than pointers, as push_back may move the pairs.
                // The size before the push is the new pair's position.
                found = currentIndex.emplace(key, current.size()).first;
                current.push_back(std::move(pair));
            }
            Pair& pair = current[found->second];
            // Trigger events carry only the other collider, so contact details are not collected
            // for them.
            if (trigger) continue;
            // Bullet's normal points from B towards A: out of the other surface, towards A.
            Vec3 normal = fromBullet(point.m_normalWorldOnB);
            if (swap) normal = -normal;
            const Vec3 where = (fromBullet(point.getPositionWorldOnA()) + fromBullet(point.getPositionWorldOnB())) * 0.5f;
            pair.contacts.push_back({where, normal, point.getDistance(), swap ? colliderB : colliderA,
                                     swap ? colliderA : colliderB});
            // getAppliedImpulse() is the part along the normal; Bullet keeps the friction impulses
            // apart, so they are not in this sum.
            pair.impulse += normal * point.getAppliedImpulse();
        }
    }

    std::stable_sort(current.begin(), current.end(), [](const Pair& x, const Pair& y) { return deliveredBefore(x, y); });
    currentIndex.clear();
    // Sorting moved the pairs, so the positions gathered above no longer hold.
    for (size_t i = 0; i < current.size(); ++i) currentIndex[PairKey{current[i].a.key, current[i].b.key}] = i;

    // Exits, then enters, then stays; a pair seen for the first time gets its first stay next step.
    std::vector<Pair> exits;
    for (const Pair& old : pairs)
        if (!currentIndex.count(PairKey{old.a.key, old.b.key})) exits.push_back(old);
    // Newness is judged against the previous step's index, so this has to run before the index is
    // replaced below.
    std::vector<bool> isNew(current.size());
    for (size_t i = 0; i < current.size(); ++i)
        isNew[i] = !index.count(PairKey{current[i].a.key, current[i].b.key});
    pairs = std::move(current);
    index = std::move(currentIndex);

    // From here on, endPairsOf() called by a handler only queues its exits instead of starting a
    // nested delivery.
    dispatching = true;
    endedDuringDispatch.clear();
    for (const Pair& pair : exits) deliver(Kind::Exit, pair);
    // Handlers may end pairs (and so reorder `pairs`): walk a snapshot of the keys.
    std::vector<std::pair<PairKey, bool>> order;
    for (size_t i = 0; i < pairs.size(); ++i) order.push_back({PairKey{pairs[i].a.key, pairs[i].b.key}, isNew[i]});
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& [key, fresh] : order) {
            // Pass 0 takes the new pairs and pass 1 the lasting ones, so enters precede stays
            // while each group keeps its serial order.
            if (fresh != (pass == 0)) continue;
            auto it = index.find(key);
            if (it == index.end()) continue;
            // Copied because a handler may erase from `pairs` during delivery, which would leave a
            // reference dangling.
            const Pair snapshot = pairs[it->second];
            if (isEnded(snapshot)) continue;
            deliver(fresh ? Kind::Enter : Kind::Stay, snapshot);
        }
    // Runs with the flag still set, so pairs ended by these exit handlers join the same queue.
    flushLateExits();
    dispatching = false;
    endedDuringDispatch.clear();
}

// Removes each pair that has `key` on either side, then rebuilds the index because erasing shifts
// the later positions. Exits go out at once when no dispatch is running; otherwise the running one
// flushes them.
void ContactTracker::endPairsOf(const void* key) {
    bool any = false;
    for (size_t i = 0; i < pairs.size();) {
        if (pairs[i].a.key == key || pairs[i].b.key == key) {
            Pair ended = std::move(pairs[i]);
            pairs.erase(pairs.begin() + static_cast<long>(i));
            // Recorded so that a delivery already under way for this pair stops before its next
            // component.
            endedDuringDispatch.push_back(PairKey{ended.a.key, ended.b.key});
            lateExits.push_back(std::move(ended));
            any = true;
        } else {
            ++i;
        }
    }
    if (!any) return;
    index.clear();
    for (size_t i = 0; i < pairs.size(); ++i) index[PairKey{pairs[i].a.key, pairs[i].b.key}] = i;
    if (!dispatching) {
        dispatching = true;
        flushLateExits();
        dispatching = false;
        endedDuringDispatch.clear();
    }
}

// Body sides are keyed by the body, so without a replacement all pairs of that body end. With one,
// only the representing collider changes: the key stays, and no exit or enter is sent.
void ContactTracker::colliderLeftBody(const Collider& collider, const RigidBody& body, Collider* replacement) {
    if (!replacement) {
        endPairsOf(&body);
        return;
    }
    for (Pair& pair : pairs) {
        if (pair.a.key == &body && pair.a.collider.get() == &collider) pair.a.collider = replacement;
        if (pair.b.key == &body && pair.b.collider.get() == &collider) pair.b.collider = replacement;
    }
}

// Delivers queued exits in rounds, at most 64 per call so that handlers ending ever more pairs
// cannot hold it forever; what remains stays queued for the next flush.
void ContactTracker::flushLateExits() {
    // Exits delivered here may end further pairs; keep going until none are left.
    for (int guard = 0; guard < 64 && !lateExits.empty(); ++guard) {
        // The batch is moved out first because handlers may append to lateExits during the loop.
        std::vector<Pair> batch = std::move(lateExits);
        lateExits.clear();
        for (const Pair& pair : batch) deliver(Kind::Exit, pair);
    }
}

bool ContactTracker::isEnded(const Pair& pair) const {
    const PairKey key{pair.a.key, pair.b.key};
    return std::find(endedDuringDispatch.begin(), endedDuringDispatch.end(), key) != endedDuringDispatch.end();
}

void ContactTracker::deliver(Kind kind, const Pair& pair) {
    deliverSide(kind, pair, true);
    deliverSide(kind, pair, false);
}

// Sends the event to the components of one side, first on its collider's object and then on its
// body's object.
void ContactTracker::deliverSide(Kind kind, const Pair& pair, bool sideA) {
    const Side& me = sideA ? pair.a : pair.b;
    const Side& other = sideA ? pair.b : pair.a;
    Collider* otherCollider = other.collider.get();
    Collider* mine = me.collider.get();
    // If either collider is gone, neither side hears of the pair, exits included.
    if (!otherCollider || !mine) return;
    Ref<SceneObject> targets[2] = {Ref<SceneObject>(&mine->object()),
                                   me.body ? Ref<SceneObject>(&me.body->object()) : Ref<SceneObject>()};
    // With body and collider on the same object, its components would otherwise get the event
    // twice.
    if (targets[1] == targets[0]) targets[1].reset();

    Collision collision;
    if (!pair.trigger) {
        collision.collider = otherCollider;
        collision.object = &otherCollider->object();
        collision.body = other.body.get();
        collision.contacts = pair.contacts;
        collision.impulse = pair.impulse;
        collision.relativeVelocity = pair.relativeVelocity;
        // Pair data is stored as side a sees it, so side b gets it mirrored: a normal of (0, 1, 0)
        // becomes (0, -1, 0), and impulse and relative velocity change sign too.
        if (!sideA) {
            for (ContactPoint& c : collision.contacts) {
                c.normal = -c.normal;
                std::swap(c.thisCollider, c.otherCollider);
            }
            collision.impulse = -collision.impulse;
            collision.relativeVelocity = -collision.relativeVelocity;
        }
    }
    for (const Ref<SceneObject>& target : targets) {
        SceneObject* object = target.get();
        if (!object || !object->activeInHierarchy()) continue;
        // A handler may add or remove components, so the walk uses its own list of Refs, and each
        // is checked again before its call.
        std::vector<Ref<Component>> components;
        for (Component* c : object->allComponents()) components.emplace_back(c);
        for (const Ref<Component>& ref : components) {
            Component* c = ref.get();
            // A handler may have switched this object or the other collider off meanwhile.
            if (!c || !object->activeInHierarchy() || !c->isActiveAndEnabled()) continue;
            // Looked up afresh for each component, since an earlier handler may have destroyed the
            // other collider.
            Collider* otherNow = other.collider.get();
            if (!otherNow) return;
            // Once a handler ended the pair (the volume was hidden), only its exit goes out.
            if (kind != Kind::Exit && isEnded(pair)) return;
            if (pair.trigger) {
                if (kind == Kind::Enter) c->onTriggerEnter(*otherNow);
                else if (kind == Kind::Stay) c->onTriggerStay(*otherNow);
                else c->onTriggerExit(*otherNow);
            } else {
                if (kind == Kind::Enter) c->onCollisionEnter(collision);
                else if (kind == Kind::Stay) c->onCollisionStay(collision);
                else c->onCollisionExit(collision);
            }
        }
    }
}

}  // namespace ks
