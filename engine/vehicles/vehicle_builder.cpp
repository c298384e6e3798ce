/*
 * Assembles motorcycles and quad bikes in code. Each build function creates and places a root
 * object, then passes it to the matching add function, which can equally fit out an object the
 * caller already has. The body and controller go on the root, the chassis box and wheels on
 * children placed in its local space.
 */
#include "engine/vehicles/vehicle_builder.h"

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/vehicles/car_controller.h"
#include "engine/vehicles/motorcycle_controller.h"

namespace ks {

SceneObject& buildMotorcycle(Engine& engine, const Vec3& position, const Quat& rotation, const std::string& name) {
    SceneObject& bike = engine.createObject(name);
    bike.transform().setPositionAndRotation(position, rotation);
    addMotorcycleParts(engine, bike);
    return bike;
}

MotorcycleController& addMotorcycleParts(Engine& engine, SceneObject& bike) {
    auto* body = bike.addComponent<RigidBody>();
    // Mass also sets the crash threshold: at the default crashImpactSpeed of 11, an impulse above
    // 220 * 11 = 2420 N·s counts as a crash.
    body->setMass(220);
    body->setCenterOfMass(Vec3(0, 0.62f, 0));
    body->setAngularDrag(0.2f);
    body->setMaxAngularVelocity(14);
    SceneObject& chassis = engine.createObject("Chassis", &bike);
    chassis.transform().setLocalPosition(Vec3(0, 0.8f, 0));
    chassis.addComponent<BoxCollider>()->size = Vec3(0.4f, 0.6f, 1.3f);
    for (int i = 0; i < 2; ++i) {
        SceneObject& w = engine.createObject(i == 0 ? "FrontWheel" : "RearWheel", &bike);
        // Both wheels sit on the centre line, so the controller has to balance the bike. It caches
        // the 1.44 m between them on first use; moving a wheel later leaves its lean and steering
        // sums unchanged.
        w.transform().setLocalPosition(Vec3(0, 0.55f, i == 0 ? 0.72f : -0.72f));
        auto* wheel = w.addComponent<WheelCollider>();
        wheel->radius = 0.33f;
        wheel->mass = 15;
        wheel->suspensionDistance = 0.25f;
        // About 0.4 of critical damping, as on a road motorcycle: twice that turned every crease
        // of a road mesh into a kick at speed.
        wheel->suspensionSpring = {26000, 1300};
        // Tyre forces act at the height of the centre of mass, so only the lean controller rolls the bike.
        wheel->forceAppPointDistance = 0.62f;
        wheel->forwardFriction = {0.3f, 1.3f, 0.8f, 0.9f, 1};
        wheel->sidewaysFriction = {0.3f, 1.4f, 0.8f, 1.0f, 1};
    }
    SceneObject* rider = bike.findChild("Rider");
    if (!rider) {
        rider = &engine.createObject("Rider", &bike);
        rider->transform().setLocalPosition(Vec3(0, 1.2f, -0.15f));
    }
    // The wheel references stay empty here: findParts picks the child with the larger local z as
    // the front.
    auto* controller = bike.addComponent<MotorcycleController>();
    controller->rider = rider;
    return *controller;
}

SceneObject& buildQuadBike(Engine& engine, const Vec3& position, const Quat& rotation, const std::string& name) {
    SceneObject& quad = engine.createObject(name);
    quad.transform().setPositionAndRotation(position, rotation);
    addQuadBikeParts(engine, quad);
    return quad;
}

CarController& addQuadBikeParts(Engine& engine, SceneObject& quad) {
    auto* body = quad.addComponent<RigidBody>();
    body->setMass(320);
    body->setCenterOfMass(Vec3(0, 0.45f, 0));
    body->setAngularDrag(0.2f);
    SceneObject& chassis = engine.createObject("Chassis", &quad);
    chassis.transform().setLocalPosition(Vec3(0, 0.75f, 0));
    chassis.addComponent<BoxCollider>()->size = Vec3(1.0f, 0.5f, 1.8f);
    // Same order as `names`: negative x is left, positive z is front.
    const Vec3 corners[] = {{-0.55f, 0.6f, 0.65f}, {0.55f, 0.6f, 0.65f}, {-0.55f, 0.6f, -0.65f}, {0.55f, 0.6f, -0.65f}};
    const char* names[] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
    for (int i = 0; i < 4; ++i) {
        SceneObject& w = engine.createObject(names[i], &quad);
        w.transform().setLocalPosition(corners[i]);
        auto* wheel = w.addComponent<WheelCollider>();
        wheel->radius = 0.3f;
        wheel->mass = 12;
        wheel->suspensionDistance = 0.3f;
        // With a quarter of the 320 kg on each wheel, critical damping is 2 * sqrt(18000 * 80) =
        // 2400, so 1800 gives about 0.75 of it.
        wheel->suspensionSpring = {18000, 1800};
        wheel->forceAppPointDistance = 0.3f;
        wheel->sidewaysFriction = {0.3f, 1.2f, 0.8f, 0.9f, 1};
    }
    return *quad.addComponent<CarController>();
}

}  // namespace ks
