#pragma once
// PhysicsWorld: the engine service that runs Bullet. It steps the simulation once per fixed
// step (after every component's onPhysicsStep), writes body poses back to transforms, and then
// dispatches trigger and collision events by the contact contract of ARCHITECTURE.md.
//
// Colliders, bodies, joints and wheels register themselves when enabled; the world builds their
// Bullet objects lazily before the next step or query, so components created inside a contact
// handler simply join the simulation at the next step.
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collision.h"

class btCollisionObject;
class btDiscreteDynamicsWorld;
class btTypedConstraint;

namespace ks {

class Collider;
class RigidBody;
class Joint;
class WheelCollider;
struct PhysicsProxy;
struct PhysicsBullet;
class ContactTracker;

// Something that wants a call after each physics step, once poses are written back and before
// contact events go out (vehicle controllers clamp speeds and track teleports here).
class PhysicsStepListener {
public:
    virtual ~PhysicsStepListener() = default;
    // Called after each physics step of `step` seconds.
    virtual void afterPhysicsStep(double step) = 0;
};

class PhysicsWorld : public EngineService {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    // --- the service
    int order() const override { return -100; }
    // One Bullet step of `step` seconds, then write-back, step listeners and contact events.
    void simulate(double step) override;
    void sceneUnloading(SceneHandle scene) override {}

    // --- global settings
    // Gravity in m/s² (default (0, -9.81, 0)).
    Vec3 gravity() const { return gravityVector; }
    void setGravity(const Vec3& value);
    // Number of physics steps simulated so far.
    uint64_t stepCount() const { return steps; }

    // --- layers and filtering
    // Lets (or stops) colliders of two layers touch; pairs already touching are re-checked.
    void setLayerCollision(int layerA, int layerB, bool collide);
    // True when colliders of the two layers may touch.
    bool layersCollide(int layerA, int layerB) const;
    // The layers (one bit each) whose colliders may touch colliders of `layer`.
    uint32_t layersTouching(int layer) const { return layer < 0 || layer > 31 ? kAllLayers : layerMatrix[layer]; }
    // Makes two colliders ignore (or stop ignoring) each other.
    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    // True when the pair was told to ignore each other.
    bool isIgnoringCollision(const Collider& a, const Collider& b) const;

    // --- queries
    // The nearest hit along a ray (direction need not be normalised), or nullopt.
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      uint32_t layerMask = kAllLayers, bool includeTriggers = false);
    // Every hit along a ray, nearest first.
    std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction,
                                       float maxDistance = std::numeric_limits<float>::infinity(),
                                       uint32_t layerMask = kAllLayers, bool includeTriggers = false);
    // The nearest hit that does not belong to `ignoredBody` (wheels use it to skip their own car);
    // it reports no texture coordinate.
    std::optional<RaycastHit> raycastExcluding(const Vec3& origin, const Vec3& direction, float maxDistance,
                                               const RigidBody* ignoredBody, uint32_t layerMask = kAllLayers);

    // --- step listeners
    // Adds a listener called after every step until removed.
    void addStepListener(PhysicsStepListener& listener);
    // Removes a listener (safe inside its own call).
    void removeStepListener(PhysicsStepListener& listener);

    // --- registration (called by the physics components themselves)
    void colliderEnabled(Collider& collider);
    void colliderDisabled(Collider& collider);
    void colliderChanged(Collider& collider);
    void bodyEnabled(RigidBody& body);
    void bodyDisabled(RigidBody& body);
    void bodyChanged(RigidBody& body);
    void jointEnabled(Joint& joint);
    void jointDisabled(Joint& joint);
    void wheelEnabled(WheelCollider& wheel);
    void wheelDisabled(WheelCollider& wheel);
    // Builds every pending Bullet object and picks up teleported transforms now.
    void prepare();
    // The Bullet world (physics-internal and benchmarks).
    btDiscreteDynamicsWorld& bulletWorld();
    // The engine this world belongs to.
    Engine& engine() { return owner; }

    struct Internal;

private:
    friend struct Internal;
    friend class ContactTracker;

    static RigidBody* registeredBodyFor(Collider& collider);
    PhysicsProxy* createColliderProxy(Collider& collider, RigidBody* followBody);
    void buildBody(RigidBody& body);
    void rebuildBodyShape(PhysicsProxy& proxy);
    void destroyProxy(PhysicsProxy* proxy);
    void removeFromWorld(PhysicsProxy& proxy);
    void addToWorld(PhysicsProxy& proxy);
    void refreshFiltering(PhysicsProxy& proxy);
    void detachCollider(Collider& collider, bool endPairs);
    void buildJoint(Joint& joint);
    void dropJointsOf(PhysicsProxy& proxy);
    void syncTransforms();
    void applyBodyInputs(double step);
    void writeBack();
    RaycastHit makeHit(const btCollisionObject* object, int part, int triangle, const Vec3& point,
                       const Vec3& normal, float distance) const;

    Engine& owner;
    std::unique_ptr<PhysicsBullet> bullet;
    std::unique_ptr<ContactTracker> contacts;
    Vec3 gravityVector{0, -9.81f, 0};
    uint64_t steps = 0;
    std::array<uint32_t, 32> layerMatrix;
    std::set<std::pair<const Collider*, const Collider*>> ignoredPairs;

    std::vector<std::unique_ptr<PhysicsProxy>> proxies;
    // The body proxies, parents before children, for the write-back; rebuilt when `proxies`
    // gains or loses an entry.
    std::vector<PhysicsProxy*> bodiesInWriteOrder;
    bool bodyOrderStale = true;
    std::vector<Ref<Collider>> pendingColliders;
    std::vector<Ref<RigidBody>> pendingBodies;
    std::vector<Ref<Joint>> joints;  // every enabled joint
    std::vector<WheelCollider*> wheels;
    std::vector<PhysicsStepListener*> listeners;
    bool filteringDirty = false;
    bool stepping = false;
};

}  // namespace ks
