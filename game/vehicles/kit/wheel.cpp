/*
 * Turns a wheel's commanded surface speed, top speed and power into hinge motor settings, and the
 * handlebar angle into the knuckle hinge's spring and limits. Speed requests are stored in
 * velocityMPS, and onPhysicsStep passes them on when they differ from oldVelocityMPS; braking a
 * free wheel also reaches the motor at once. onEnable has to come first, because it measures the
 * radius that the motor's speed and torque are computed from.
 */
#include "game/vehicles/kit/wheel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "game/vehicles/kit/steering.h"
#include "game/vehicles/kit/vehicle.h"

namespace ks::kit {

KS_REGISTER_COMPONENT(Wheel) {
    type.field("body", &Wheel::body)
        .field("turnBody", &Wheel::turnBody)
        .field("bodyCollider", &Wheel::bodyCollider)
        .field("joint", &Wheel::joint)
        .field("turnJoint", &Wheel::turnJoint)
        .field("connectedBody", &Wheel::connectedBody)
        .field("steering", &Wheel::steering)
        .field("parameters", &Wheel::parameters)
        .field("maxVelocityMPS", &Wheel::maxVelocityMPS)
        .field("horsepower", &Wheel::horsepower)
        .field("absorber", &Wheel::absorber)
        .op("StartBrake", &Wheel::StartBrake)
        .op("EndBrake", &Wheel::EndBrake)
        .op("StopControl", &Wheel::StopControl)
        .op("RotateFromSteering", &Wheel::RotateFromSteering)
        .op("UpdateSteeringParameters", &Wheel::UpdateSteeringParameters);
}

namespace {
constexpr float kDegreesPerRadian = 57.295776f;
constexpr float kWattsPerHorsepower = 746;
}  // namespace

void Wheel::onEnable() {
    vehicle = getComponentInParent<Vehicle>();
    // Without a Vehicle above it, the wheel takes the top of its own hierarchy as the root.
    root = vehicle ? &vehicle->object() : &object().root();
    if (!body) body = getComponent<RigidBody>();
    if (!joint) joint = getComponent<HingeJoint>();
    if (!bodyCollider) bodyCollider = getComponent<Collider>();
    if (!absorber) {
        Log::warning("Wheel: '" + object().name() + "' hangs on no absorber and stays off");
        setEnabled(false);
        return;
    }
    // The world height is taken as the diameter, so a y scale of 0.6 gives 0.3 m. This must
    // precede applyPower, which would otherwise find the wheel undrivable.
    radius = 0.5f * object().transform().lossyScale().y;
    applyPower();
    if (turnBody) UpdateSteeringParameters();
    if (Collider* own = bodyCollider.get()) {
        auto& world = engine().service<PhysicsWorld>();
        // The wheel sits close to its arm and frame; contacts with the vehicle's own colliders
        // would push against the joints and hinder the spin.
        for (Collider* other : root->getComponentsInChildren<Collider>(true))
            if (other != own) world.ignoreCollision(*own, *other);
        own->friction = parameters.physicMaterial;
    }
    if (RigidBody* wheelBody = body.get()) wheelBody->setMass(parameters.mass);
}

void Wheel::applyPower() {
    newtonMeterPerSecond = horsepower * kWattsPerHorsepower;
    if (!drivable()) {
        // A wheel of no size or no top speed cannot turn power into a finite push or spin:
        // it rolls freely instead of feeding infinities into the solver.
        if (!warnedUndrivable)
            Log::warning("Wheel: '" + object().name() + "' has radius " + std::to_string(radius) +
                         " m and top speed " + std::to_string(maxVelocityMPS) + " m/s; its motor stays off");
        // The old top speed and power are not updated on this path, so onPhysicsStep may come back
        // here repeatedly; the flag keeps the warning to one.
        warnedUndrivable = true;
        tractionForce = 0;
        if (HingeJoint* hinge = joint.get()) hinge->setMotor(false, JointMotor{});
        oldVelocityMPS = velocityMPS;
        return;
    }
    // Force is power over speed: 20 hp is 14920 W, and at a top speed of 20 m/s that leaves 746 N.
    // The spin cap below is top speed over radius, about 66.7 rad/s for 0.3 m.
    tractionForce = newtonMeterPerSecond / maxVelocityMPS;
    if (RigidBody* wheelBody = body.get()) wheelBody->setMaxAngularVelocity(maxVelocityMPS / radius);
    driveMotor(velocityMPS, parameters.useMotor);
    oldVelocityMPS = velocityMPS;
    oldMaxVelocityMPS = maxVelocityMPS;
    oldHorsepower = horsepower;
}

void Wheel::driveMotor(float surfaceSpeed, bool on) {
    HingeJoint* hinge = joint.get();
    if (!hinge) return;
    if (!drivable()) {
        hinge->setMotor(false, JointMotor{});
        return;
    }
    // The hinge wants degrees per second and a torque: 10 m/s on a 0.3 m radius is about 1910
    // degrees per second, and 746 N at that radius is 223.8 N·m.
    const float speed = std::clamp(surfaceSpeed, -maxVelocityMPS, maxVelocityMPS);
    hinge->setMotor(on, JointMotor{speed * kDegreesPerRadian / radius, tractionForce * radius, false});
}

void Wheel::SetVelocityInMPS(float velocity) {
    if (!parameters.useMotor) return;
    velocityMPS = velocity;
}

void Wheel::Brake(float velocity) {
    if (!parameters.useBrake) return;
    velocityMPS = velocity;
    // A motor wheel's hinge is already being driven and picks the new speed up in onPhysicsStep; a
    // free wheel's motor has to be switched on here.
    if (!parameters.useMotor) driveMotor(velocity, true);
}

void Wheel::StartBrake() {
    // Motor wheels keep their hinge motor running for driving, so only free wheels switch it on
    // and off around a brake.
    if (parameters.useMotor) return;
    const float hold = vehicle ? vehicle->brakeVelocityMPS : 0;
    velocityMPS = hold;
    driveMotor(hold, true);
}

void Wheel::EndBrake() {
    if (parameters.useMotor) return;
    driveMotor(0, false);
}

void Wheel::StopControl() {
    velocityMPS = 0;
    // Clearing the old speed too makes onPhysicsStep see no change, so it does not set the motor
    // again after this call.
    oldVelocityMPS = 0;
    driveMotor(0, true);
}

void Wheel::RotateFromSteering() {
    HingeJoint* hinge = turnJoint.get();
    const Steering* bars = steering.get();
    if (!hinge || !bars) return;
    // Remembering the angle lets onPhysicsStep call this only when the bars have moved. At 15
    // degrees the limits below become 14.5 and 15.5.
    steeringOldRotation = bars->rotation;
    // The hinge angle is the knuckle's own turn about its upright axis, which turns it right for
    // a positive angle, as the bars do.
    hinge->setSpring(true, JointSpring{bars->parameters.torque, bars->parameters.damper, bars->rotation});
    // The knuckle is light beside the wheel and the vehicle it steers: a spring alone would
    // either flop or shake. A narrow limit band round the target holds it there firmly.
    hinge->setLimits(true, JointLimits{bars->rotation - kSteeringPlay, bars->rotation + kSteeringPlay});
}

// onPhysicsStep watches the bars' angle only, so a changed knuckle mass reaches the body through
// this call alone.
void Wheel::UpdateSteeringParameters() {
    HingeJoint* hinge = turnJoint.get();
    const Steering* bars = steering.get();
    if (!hinge || !bars) return;
    hinge->setSpring(true, JointSpring{bars->parameters.torque, bars->parameters.damper, bars->rotation});
    hinge->setLimits(true, JointLimits{bars->rotation - kSteeringPlay, bars->rotation + kSteeringPlay});
    if (RigidBody* knuckle = turnBody.get()) knuckle->setMass(bars->parameters.mass);
}

void Wheel::onPhysicsStep() {
    // Power comes before speed because the motor's torque depends on tractionForce. On a drivable
    // wheel applyPower also sends the current speed, and the next test then finds nothing to do.
    if (maxVelocityMPS != oldMaxVelocityMPS || horsepower != oldHorsepower) applyPower();
    if (velocityMPS != oldVelocityMPS && std::abs(velocityMPS) <= maxVelocityMPS) {
        driveMotor(velocityMPS, parameters.useMotor || parameters.useBrake);
        oldVelocityMPS = velocityMPS;
    }
    if (const Steering* bars = steering.get(); bars && bars->rotation != steeringOldRotation) RotateFromSteering();
}

}  // namespace ks::kit
