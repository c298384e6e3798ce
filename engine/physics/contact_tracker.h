#pragma once
// Physics-internal: turns Bullet's contact manifolds into trigger and collision enter / stay /
// exit events, merged per (body, volume) pair, and delivers them by the contact contract.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/collision.h"

class btDispatcher;

namespace ks {

class PhysicsWorld;
class Collider;
class RigidBody;

class ContactTracker {
public:
    explicit ContactTracker(PhysicsWorld& world) : world(world) {}

    // Reads the manifolds of the step just simulated and dispatches every event.
    void update(btDispatcher& dispatcher);
    // Ends every pair of a collider or body (exit events now, or after the running dispatch).
    void endPairsOf(const void* key);
    // A collider left its body's compound: pairs it represented pass to `replacement` or end.
    void colliderLeftBody(const Collider& collider, const RigidBody& body, Collider* replacement);
    // Number of pairs currently touching (tests and diagnostics).
    size_t pairCount() const { return pairs.size(); }

private:
    struct Side {
        const void* key = nullptr;
        uint64_t serial = 0;  // the creation serial of what `key` points at
        Ref<Collider> collider;
        Ref<RigidBody> body;
    };
    struct Pair {
        Side a, b;
        bool trigger = false;
        std::vector<ContactPoint> contacts;  // seen from side a
        Vec3 impulse{0};                     // on side a
        Vec3 relativeVelocity{0};            // side a minus side b
    };
    enum class Kind { Enter, Stay, Exit };
    struct PairKey {
        const void* first;
        const void* second;
        bool operator==(const PairKey&) const = default;
    };
    struct KeyHash {
        size_t operator()(const PairKey& k) const {
            return std::hash<const void*>()(k.first) * 31 ^ std::hash<const void*>()(k.second);
        }
    };

    void deliver(Kind kind, const Pair& pair);
    void deliverSide(Kind kind, const Pair& pair, bool sideA);
    void flushLateExits();
    bool isEnded(const Pair& pair) const;

    PhysicsWorld& world;
    // Ordered by the sides' creation serials, never by address, so that a seeded run delivers
    // its events in the same order every time it is played.
    std::vector<Pair> pairs;
    std::unordered_map<PairKey, size_t, KeyHash> index;
    std::vector<Pair> lateExits;
    std::vector<PairKey> endedDuringDispatch;
    bool dispatching = false;
};

}  // namespace ks
