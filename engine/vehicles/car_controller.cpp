/*
 * Each physics step turns the input fields into motor torque, brake torque and steer angle on the
 * wheels. The step settles the nitro first, because the boost it allows sets both the speed cap
 * and the torque; steering and the anti-roll forces follow. Inputs are not cleared after use, so
 * they hold until written again. Speeds inside the step are in metres per second, while the tuning
 * fields and speed readers use km/h, hence the factors of 3.6.
 */
#include "engine/vehicles/car_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/vehicles/flat_heading.h"

namespace ks {

KS_REGISTER_COMPONENT(CarController) {
    type.field("throttle", &CarController::throttle)
        .field("steering", &CarController::steering)
        .field("handbrake", &CarController::handbrake)
        .field("boostInput", &CarController::boostInput)
        .field("nitroReserve", &CarController::nitroReserve)
        .field("nitroDrain", &CarController::nitroDrain)
        .field("nitroRegeneration", &CarController::nitroRegeneration)
        .field("maxSpeed", &CarController::maxSpeed)
        .field("engineTorque", &CarController::engineTorque)
        .field("brakeTorque", &CarController::brakeTorque)
        .field("reverseSpeed", &CarController::reverseSpeed)
        .field("boostTorque", &CarController::boostTorque)
        .field("boostSpeed", &CarController::boostSpeed)
        .field("maxSteerAngle", &CarController::maxSteerAngle)
        .field("highSpeedSteerAngle", &CarController::highSpeedSteerAngle)
        .field("steerSpeed", &CarController::steerSpeed)
        .field("antiRoll", &CarController::antiRoll)
        .field("rollingBrake", &CarController::rollingBrake)
        .field("driveFront", &CarController::driveFront)
        .field("driveRear", &CarController::driveRear)
        .field("wheels", &CarController::wheels)
        .op("UprightReset", &CarController::uprightResetOp);
}

void CarController::findParts() {
    body = getComponent<RigidBody>();
    // A list that already has entries is kept, so wheels assigned beforehand win over the search.
    if (!wheels.empty()) return;
    for (WheelCollider* w : object().getComponentsInChildren<WheelCollider>(true)) wheels.emplace_back(w);
}

void CarController::onStart() {
    findParts();
    if (!body || wheels.size() < 2)
        Log::warning("CarController on '" + object().name() + "' needs a RigidBody and its WheelColliders; it will not drive");
}

void CarController::onDisable() {
    // No step rewrites these fields while the controller is off, so the last torque would
    // otherwise stay set on the wheels.
    for (const auto& ref : wheels)
        if (WheelCollider* w = ref.get()) {
            w->motorTorque = 0;
            w->brakeTorque = 0;
        }
}

bool CarController::isFront(const WheelCollider& wheel) const {
    // A wheel exactly level with the body's origin (local z of 0) counts as rear.
    return transform().inverseTransformPoint(wheel.transform().position()).z > 0;
}

float CarController::speedKmh() const { return body ? glm::length(body->velocity()) * 3.6f : 0; }

float CarController::forwardSpeedKmh() const {
    return body ? glm::dot(body->velocity(), flatHeading(transform().forward())) * 3.6f : 0;
}

bool CarController::grounded() const {
    for (const auto& ref : wheels)
        if (ref && ref->isGrounded()) return true;
    return false;
}

void CarController::uprightReset(float height) {
    const float yaw = transform().eulerAngles().y;
    transform().setPositionAndRotation(transform().position() + Vec3(0, height, 0), quatFromEuler(Vec3(0, yaw, 0)));
    if (RigidBody* rigid = body.get()) {
        rigid->setVelocity(Vec3(0));
        rigid->setAngularVelocity(Vec3(0));
    }
    // Leftover spin would read as wheel slip in the next step and cut the drive torque, though the
    // body stands still.
    for (const auto& ref : wheels)
        if (ref) ref->setAngularVelocity(0);
    steerInput = 0;
}

void CarController::onPhysicsStep() {
    if (!body) findParts();
    RigidBody* rigid = body.get();
    if (!rigid || wheels.empty()) return;
    const float dt = static_cast<float>(engine().time().fixedStep());
    const float forwardSpeed = glm::dot(rigid->velocity(), flatHeading(transform().forward()));
    const float input = std::clamp(throttle, -1.0f, 1.0f);
    // std::clamp lets NaN through, and it would spread into the cap and the torque, so a
    // non-finite input counts as no boost.
    const float wantedBoost = std::isfinite(boostInput) ? std::clamp(boostInput, 0.0f, 1.0f) : 0.0f;
    const float boost = nitroReserve > 0 ? wantedBoost : 0.0f;
    // Held on an empty reserve it stays empty: refilling under the held button would flicker the boost.
    if (boost > 0) nitroReserve = std::max(0.0f, nitroReserve - nitroDrain * boost * dt);
    else if (wantedBoost <= 0) nitroReserve = std::min(100.0f, nitroReserve + nitroRegeneration * dt);
    // With the defaults this is 25 m/s without boost and 33.3 m/s at full boost.
    const float cap = (maxSpeed + boost * boostSpeed) / 3.6f;

    int driven = 0;
    for (const auto& ref : wheels)
        if (ref && (isFront(*ref) ? driveFront : driveRear)) ++driven;

    // The fastest tyre surface: the caps hold the wheels too, so a spinning wheel cannot store
    // speed beyond them.
    float fastestWheel = forwardSpeed, slowestWheel = forwardSpeed;
    for (const auto& ref : wheels)
        if (WheelCollider* w = ref.get()) {
            fastestWheel = std::max(fastestWheel, w->angularVelocity() * w->radius);
            slowestWheel = std::min(slowestWheel, w->angularVelocity() * w->radius);
        }
    float torque = 0, braking = 0;
    if (input > 0) {
        // Torque fades over the last 1.5 m/s below the cap: with a cap of 25, a wheel at 24.25
        // gets half and one at 25 gets none.
        torque = input * (engineTorque + boost * boostTorque) * std::clamp((cap - fastestWheel) / 1.5f, 0.0f, 1.0f);
        // Traction control: a wheel far ahead of the ground gets no more torque.
        const float allowedSlip = std::max(1.0f, 0.15f * std::abs(forwardSpeed));
        // Full torque up to the allowed slip, none at twice that. At 20 m/s the allowance is 3, so
        // a wheel 4.5 m/s ahead gets half.
        torque *= std::clamp(2 - (fastestWheel - forwardSpeed) / allowedSlip, 0.0f, 1.0f);
    } else if (input < 0) {
        // Above 1 m/s forward, negative throttle brakes; below that it drives backwards. Reversing
        // makes slowestWheel negative, so the sum is the speed left before the limit, and torque
        // fades over its last 1 m/s.
        if (forwardSpeed > 1.0f) braking = -input * brakeTorque;
        else torque = input * engineTorque * std::clamp((reverseSpeed / 3.6f + slowestWheel) / 1.0f, 0.0f, 1.0f);
    } else {
        braking = rollingBrake;
    }
    if (handbrake) braking = brakeTorque;

    const float wanted = std::clamp(steering, -1.0f, 1.0f);
    // At 3 per second, going from centre to full lock takes a third of a second.
    steerInput = moveTowards(steerInput, wanted, steerSpeed * dt);
    const float speedShare = maxSpeed > 0 ? std::clamp(std::abs(forwardSpeed) * 3.6f / maxSpeed, 0.0f, 1.0f) : 0;
    // At half of maxSpeed the defaults give 28 - 18 * 0.5 = 19 degrees. The share stops at 1, so
    // boosting past maxSpeed narrows the angle no further.
    const float steerLimit = maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * speedShare;

    for (const auto& ref : wheels) {
        WheelCollider* w = ref.get();
        if (!w) continue;
        const bool front = isFront(*w);
        // Each driven wheel gets the whole torque; it is not divided by the number of driven
        // wheels.
        w->motorTorque = driven > 0 && (front ? driveFront : driveRear) ? torque : 0;
        w->brakeTorque = braking;
        w->steerAngle = front ? steerInput * steerLimit : 0;
    }

    // Anti-roll bars: each axle pushes its more compressed side up and the other down.
    for (size_t i = 0; i < wheels.size(); ++i)
        for (size_t k = i + 1; k < wheels.size(); ++k) {
            WheelCollider* a = wheels[i].get();
            WheelCollider* b = wheels[k].get();
            if (!a || !b || isFront(*a) != isFront(*b)) continue;
            // An axle with a wheel in the air gets no anti-roll force.
            if (!a->isGrounded() || !b->isGrounded()) continue;
            // Signed, so the order of the pair does not matter: if a is 0.05 m more compressed, a
            // gets 300 N up and b 300 N down. The two cancel as a net force and leave only a
            // turning effect on the body.
            const float push = (a->compression() - b->compression()) * antiRoll;
            const Vec3 up = transform().up();
            rigid->addForceAtPosition(up * push, a->transform().position());
            rigid->addForceAtPosition(-up * push, b->transform().position());
        }
}

}  // namespace ks
