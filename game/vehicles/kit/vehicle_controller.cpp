/*
 * Merges device and touch input into throttle, turn and brake each physics step, then asks the
 * Vehicle for one of braking, accelerating or coasting. After that it steers and, when
 * balanceTorque is above 0, rolls the body toward the wanted lean. The member braking remembers
 * whether StartBrake was sent, so start and end calls stay paired, and disabling ends a brake that
 * is still on.
 */
#include "game/vehicles/kit/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"
#include "game/vehicles/kit/vehicle.h"

namespace ks::kit {

KS_REGISTER_COMPONENT(VehicleController) {
    type.field("readDevices", &VehicleController::readDevices)
        .field("balanceTorque", &VehicleController::balanceTorque)
        .field("maxLeanDegrees", &VehicleController::maxLeanDegrees)
        .op("GasDown", &VehicleController::GasDown)
        .op("GasUp", &VehicleController::GasUp)
        .op("BrakeDown", &VehicleController::BrakeDown)
        .op("BrakeUp", &VehicleController::BrakeUp)
        .op("LeftDown", &VehicleController::LeftDown)
        .op("RightDown", &VehicleController::RightDown)
        .op("SteerUp", &VehicleController::SteerUp)
        .op("Stop", &VehicleController::Stop);
}

namespace {
constexpr float kReverseBelow = 0.5f;  // m/s: pulling back slower than this reverses instead of braking
constexpr float kParkBelow = 0.8f;     // m/s
constexpr int kPadBrakeButton = 2;     // X
constexpr int kPadGasButton = 0;       // A
}  // namespace

void VehicleController::onEnable() { vehicle = getComponent<Vehicle>(); }

void VehicleController::onDisable() {
    // A button held while control goes away may send its release late or not at all; clearing the
    // touch values keeps the vehicle from driving off when it is enabled again.
    touchThrottle = touchTurn = 0;
    throttle = turn = brake = 0;
    if (Vehicle* v = vehicle.get(); v && braking) {
        v->EndBrake(true);
        v->EndBrake(false);
    }
    braking = false;
}

void VehicleController::Stop() {
    // The stored reference is filled in onEnable, so a Stop that comes earlier looks the Vehicle
    // up itself.
    if (Vehicle* v = vehicle ? vehicle.get() : getComponent<Vehicle>()) v->StopControl();
}

void VehicleController::readInput() {
    throttle = touchThrottle;
    turn = touchTurn;
    brake = 0;
    if (!readDevices) return;
    const InputService* input = engine().findService<InputService>();
    if (!input) return;
    const float vertical = input->getAxis("Vertical");
    const float horizontal = input->getAxis("Horizontal");
    // A device axis wins only when pushed further than the touch value: touch 1 against a stick at
    // -0.4 stays 1.
    if (std::abs(vertical) > std::abs(throttle)) throttle = vertical;
    if (std::abs(horizontal) > std::abs(turn)) turn = horizontal;
    if (input->getJoystickButton(kPadGasButton)) throttle = 1;
    if (input->getKey("space") || input->getJoystickButton(kPadBrakeButton)) brake = 1;
}

void VehicleController::onPhysicsStep() {
    Vehicle* v = vehicle.get();
    if (!v) return;
    readInput();
    const RigidBody* body = v->body.get();
    const float forwardSpeed = body ? glm::dot(body->velocity(), v->object().transform().forward()) : 0;
    // Pulling back while rolling forward brakes; once nearly stopped it reverses. Left alone
    // at a crawl the rider holds the brakes, as a parked vehicle would not roll away.
    const bool parked = std::abs(throttle) < 0.01f && std::abs(forwardSpeed) < kParkBelow;
    // At 3 m/s a throttle of -0.6 brakes with 0.6; at 0.3 m/s it goes to Accelerate and reverses.
    const bool wantsBrake = brake > 0 || parked || (throttle < 0 && forwardSpeed > kReverseBelow);
    // StartBrake captures the current speed as the braking speed, so it is sent on the change
    // only, not on every braking step.
    if (wantsBrake != braking) {
        if (wantsBrake) v->StartBrake(true), v->StartBrake(false);
        else v->EndBrake(true), v->EndBrake(false);
        braking = wantsBrake;
    }
    if (wantsBrake) {
        const float amount = parked ? 1 : std::max(brake, -throttle);
        v->FrontBrake(amount);
        v->BackBrake(amount);
    } else if (std::abs(throttle) > 0.01f) {
        v->Accelerate(throttle);
    } else {
        v->SlowDown();
    }
    if (std::abs(turn) > 0.01f) v->RotateSteering(turn);
    else v->NormalizeSteering();
    if (balanceTorque > 0) holdUpright(*v);
}

void VehicleController::holdUpright(Vehicle& v) {
    RigidBody* body = v.body.get();
    if (!body) return;
    const Transform& pose = v.object().transform();
    // Example: turn 0.5 at 5 m/s with maxLeanDegrees 25 gives a lean of 0.5 × 25 × 0.5 = 6.25
    // degrees, negated.
    const float speed = glm::length(body->velocity());
    // A rider leans into the turn the bars ask for, more the faster the bike goes.
    const float lean = -turn * maxLeanDegrees * std::clamp(speed / 10.f, 0.f, 1.f);
    Vec3 flatForward = pose.forward();
    flatForward.y = 0;
    // A nose pointing straight up or down has no heading to lean about, so no torque is added in
    // that step.
    if (glm::length(flatForward) < 1e-3f) return;
    flatForward = glm::normalize(flatForward);
    const Vec3 wantedUp = angleAxis(lean, flatForward) * kUp;
    // For unit vectors the cross product's length is the sine of the angle between them: 10
    // degrees of pure roll gives about 0.17 of balanceTorque.
    const Vec3 error = glm::cross(pose.up(), wantedUp);
    // Only the roll part: pitch is the ground's business, and the suspension's.
    const float rollError = glm::dot(error, pose.forward());
    body->addTorque(pose.forward() * (rollError * balanceTorque));
}

}  // namespace ks::kit
