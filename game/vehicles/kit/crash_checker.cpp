/*
 * Turns a contact on the rider's collider into a crash and later undoes it. onCollisionEnter
 * disarms the checker, stops control and switches to the ragdoll; delayedReset then asks for a
 * restore, which waits for the vehicle to stand up before it puts the parts back. The flags
 * isActive, riderOff and restoreRunning decide together whether a crash or a restore may begin, so
 * the routines must change them in step.
 */
#include "game/vehicles/kit/crash_checker.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "game/vehicles/kit/driver.h"
#include "game/vehicles/kit/driver_physics.h"
#include "game/vehicles/kit/vehicle.h"
#include "game/vehicles/kit/vehicle_controller.h"

namespace ks::kit {

KS_REGISTER_COMPONENT(CrashChecker) {
    type.field("isActive", &CrashChecker::isActive)
        .op("resetAtvQuadBikeFunc", &CrashChecker::resetAtvQuadBikeFunc)
        .op("MakeTransparent", &CrashChecker::MakeTransparent);
}

namespace {
constexpr float kStandsUp = 0.2f;
}  // namespace

void CrashChecker::onCreate() {
    checker = getComponent<Collider>();
    // The vehicle this rider sits on, which need not be the top of the scene's tree.
    Vehicle* own = getComponentInParent<Vehicle>();
    SceneObject& root = own ? own->object() : object().root();
    if (Collider* mine = checker.get()) {
        auto& world = engine().service<PhysicsWorld>();
        // Without these ignored pairs, the vehicle's own parts touching the rider's collider could
        // count as a crash.
        for (Collider* other : root.getComponentsInChildren<Collider>(true))
            if (other != mine) world.ignoreCollision(*mine, *other);
    }
    isActive = true;
    for (MeshRenderer* renderer : root.getComponentsInChildren<MeshRenderer>(true)) renders.emplace_back(renderer);
    driver = root.getComponentInChildren<Driver>(true);
    vehicle = own;
    driverPhysics = root.getComponentInChildren<DriverPhysics>(true);
}

void CrashChecker::onDisable() {
    // Routines stop with the object; a restore cut short must not block the next one.
    restoreRunning = false;
}

float CrashChecker::uprightness() const {
    const Vehicle* v = vehicle.get();
    // The result runs from 1 (upright) through 0 (on its side) to -1 (upside down); kStandsUp,
    // 0.2, is a tilt of about 78 degrees. With no vehicle the answer is 1, so a restore doesn't
    // wait forever.
    return v ? glm::dot(v->object().transform().up(), kUp) : 1;
}

void CrashChecker::onCollisionEnter(const Collision& collision) {
    if (!isActive) return;
    // The rider's collider shares the vehicle's body: only its own contacts count as a crash.
    if (!collision.contacts.empty()) {
        // A collision that lists no contacts skips this test and counts as a crash.
        bool own = false;
        for (const ContactPoint& contact : collision.contacts) own = own || contact.thisCollider == checker.get();
        if (!own) return;
    }
    isActive = false;
    riderOff = true;
    Vehicle* v = vehicle.get();
    VehicleController* controller = v ? v->vehicleController.get() : nullptr;
    if (!driver || !controller) {
        setEnabled(false);
        return;
    }
    v->StopControl();
    if (delayedResetId) stopRoutine(delayedResetId);
    delayedResetId = startRoutine(delayedReset());
    if (Collider* own = checker.get()) own->setEnabled(false);
    if (RigidBody* body = getComponent<RigidBody>()) body->setKinematic(true);
    driver->ActivatePhysics();
}

Routine CrashChecker::delayedReset() {
    co_await seconds(kDelaySeconds);
    // Someone may have asked for the restore during the wait; an armed checker means nothing is
    // left to do.
    if (isActive) co_return;
    if (!restoreRunning) resetAtvQuadBikeFunc();
    co_await until([this] { return !restoreRunning; });
}

void CrashChecker::resetAtvQuadBikeFunc() {
    if (isActive || restoreRunning || !riderOff) return;
    startRoutine(ressetRoutine());
}

Routine CrashChecker::ressetRoutine() {
    // Set before the first wait, so that a second request is refused while this one waits for the
    // vehicle.
    restoreRunning = true;
    while (uprightness() < kStandsUp) co_await nextFrame();
    // Runs on its own, so control returns at once while hits stay ignored for 3 s more. A vehicle
    // that is upright 3 s after the crash is restored then and armed at about 6 s.
    startRoutine(rearm());
    if (Vehicle* v = vehicle.get()) {
        v->ForceStopControl();
        if (VehicleController* controller = v->vehicleController.get()) controller->setEnabled(true);
    }
    if (Collider* own = checker.get()) own->setEnabled(true);
    if (RigidBody* body = getComponent<RigidBody>()) body->setKinematic(false);
    if (DriverPhysics* ragdoll = driverPhysics.get()) ragdoll->SetActive(false);
    restoreRunning = false;
    // isActive is still false until rearm ends, so this flag is what refuses a second restore of
    // the same crash.
    riderOff = false;
}

Routine CrashChecker::rearm() {
    co_await seconds(kRearmSeconds);
    isActive = true;
}

void CrashChecker::MakeTransparent(bool visible) {
    for (const Ref<MeshRenderer>& renderer : renders)
        if (MeshRenderer* r = renderer.get()) {
            Color color = r->sharedMaterial() ? r->color() : Color{};
            color.a = visible ? 1.f : 0.f;
            r->sharedMaterial()->color = color;
        }
}

}  // namespace ks::kit
