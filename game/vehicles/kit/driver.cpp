/*
 * Ties the rider to its vehicle at creation, then works out a lean in each physics step. onCreate
 * switches the component off if there is no vehicle or steering, and otherwise leaves the ragdoll
 * off and ready. onPhysicsStep takes a wanted lean from the vehicle's roll, eases angleOfRoll
 * towards it and turns the object only when the difference shows.
 */
#include "game/vehicles/kit/driver.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "game/vehicles/kit/crash_checker.h"
#include "game/vehicles/kit/driver_physics.h"
#include "game/vehicles/kit/steering.h"
#include "game/vehicles/kit/vehicle.h"
#include "game/vehicles/kit/vehicle_controller.h"

namespace ks::kit {

KS_REGISTER_COMPONENT(Driver) {
    type.field("driverPhysics", &Driver::driverPhysics)
        .field("deltaAngleOfRoll", &Driver::deltaAngleOfRoll)
        .field("angleOfRollDirection", &Driver::angleOfRollDirection)
        .op("ActivatePhysics", &Driver::ActivatePhysics);
}

namespace {
constexpr float kRiderUpright = 0.2f;          // up · world up below this: lying down
constexpr float kBackwardsSpeed = 2.5f;   // m/s beyond which the direction of travel counts
constexpr float kSmallestLean = 0.2f;     // degrees
}  // namespace

void Driver::onCreate() {
    animator = getComponent<Animator>();
    vehicle = getComponentInParent<Vehicle>();
    steering = vehicle ? vehicle->steering.get() : nullptr;
    if (!vehicle || !steering) {
        Log::warning("Driver: '" + object().path() + "' rides no vehicle with steering and stays off");
        setEnabled(false);
        return;
    }
    vehicleController = vehicle->getComponent<VehicleController>();
    // A ragdoll switch assigned beforehand is kept; this object is searched only when there is
    // none.
    if (!driverPhysics) driverPhysics = getComponent<DriverPhysics>();
    driverIK = vehicle->object().findChild("DriverIK");
    driver = object().findChild("Driver");
    if (DriverPhysics* ragdoll = driverPhysics.get()) {
        auto& world = engine().service<PhysicsWorld>();
        std::vector<Collider*> own;
        if (Collider* bodyCollider = vehicle->bodyCollider.get()) own.push_back(bodyCollider);
        for (CrashChecker* checker : vehicle->object().getComponentsInChildren<CrashChecker>(true))
            if (Collider* c = checker->getComponent<Collider>()) own.push_back(c);
        // The ragdoll appears where the rider sat, overlapping these colliders; if the pairs could
        // collide, the physics would push them apart at the moment of the crash.
        for (Collider* limb : ragdoll->ragdollColliders())
            for (Collider* c : own) world.ignoreCollision(*c, *limb);
        ragdoll->SetActive(false);
    }
}

void Driver::ActivatePhysics() {
    if (DriverPhysics* ragdoll = driverPhysics.get()) ragdoll->SetActive(true);
}

void Driver::onPhysicsStep() {
    const Vehicle* v = vehicle.get();
    const VehicleController* controller = vehicleController.get();
    // Without an enabled controller the rider keeps the last lean.
    if (!v || !controller || !controller->enabled()) return;
    const Transform& pose = v->object().transform();
    if (glm::dot(pose.up(), kUp) < kRiderUpright) return;
    if (const RigidBody* body = v->body.get()) {
        const Vec3 velocity = body->velocity();
        const float speed = glm::length(velocity);
        // The speed test comes first, so the division never meets a zero speed. Above 2.5 m/s,
        // travel more than about 78 degrees away from forward, such as rolling back, stops the
        // lean from changing; at lower speeds the direction is not looked at.
        if (speed > kBackwardsSpeed && glm::dot(velocity / speed, pose.forward()) < kRiderUpright) return;
    }
    // With the default limits, a right · up of 0.03 gives -2.7 degrees, while 0.1 gives -9 and is
    // clamped to -5.
    const float wanted = std::clamp(angleOfRollDirection * -90 * glm::dot(pose.right(), kUp), -deltaAngleOfRoll,
                                    deltaAngleOfRoll);
    const float step = static_cast<float>(engine().time().fixedStep());
    // At a fixed step of 0.02 s the factor is 0.06, so a lean from 0 towards -5 begins with -0.3
    // degrees.
    angleOfRoll = glm::mix(angleOfRoll, wanted, std::clamp(3 * step, 0.f, 1.f));
    // The rider carries the crash checker's collider, part of the vehicle's body: turning it
    // rebuilds the body's shape, so only a lean that shows is passed on.
    if (std::abs(angleOfRoll - shownRoll) < kSmallestLean) return;
    // The comparison is with the last lean applied, not the last one computed, so small steps add
    // up until they reach 0.2 degrees.
    shownRoll = angleOfRoll;
    object().transform().setLocalRotation(angleAxis(angleOfRoll, kForward));
}

}  // namespace ks::kit
