/*
 * Ties a vehicle's body, steering and wheels together. Creation gathers the parts and hands the
 * tuning down to them; enabling prepares the bodies and switches the parts on. Driving calls
 * change one commanded speed, velocityMPS, and pass it to the motor wheels, while braking also
 * keeps a separate speed for wheels without a motor. The physics step applies only grip and
 * damping to the body, and only while a controller is enabled.
 */
#include "game/vehicles/kit/vehicle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "game/vehicles/kit/absorber.h"
#include "game/vehicles/kit/steering.h"
#include "game/vehicles/kit/vehicle_controller.h"
#include "game/vehicles/kit/wheel.h"

namespace ks::kit {

KS_REGISTER_COMPONENT(Vehicle) {
    type.field("initialized", &Vehicle::initialized)
        .field("body", &Vehicle::body)
        .field("bodyCollider", &Vehicle::bodyCollider)
        .field("centerOfMass", &Vehicle::centerOfMass)
        .field("cameraTarget", &Vehicle::cameraTarget)
        .field("parameters", &Vehicle::parameters)
        .field("vehicleController", &Vehicle::vehicleController)
        .field("steeringParameter", &Vehicle::steeringParameter)
        .field("wheelsParameters", &Vehicle::wheelsParameters)
        .field("steering", &Vehicle::steering)
        .field("wheels", &Vehicle::wheels)
        .op("SlowDown", &Vehicle::SlowDown)
        .op("StopControl", &Vehicle::StopControl)
        .op("ForceStopControl", &Vehicle::ForceStopControl)
        .op("NormalizeSteering", &Vehicle::NormalizeSteering)
        .op("SetWheels", &Vehicle::SetWheels)
        .op("SetSteering", &Vehicle::SetSteering);
}

namespace {
constexpr float kMaxBodySpin = 50;       // rad/s, every body of the vehicle
constexpr float kSideGripSpeed = 2.5f;   // m/s above which sideways sliding is cancelled
constexpr float kDampedSpin = 50;        // rad/s, the most roll or yaw the damping works against
}  // namespace

// Front wheels are known purely by an object name that starts with "Front": "FrontLeft" counts,
// "LeftFront" does not. Renaming a wheel therefore changes which brake acts on it.
bool isFrontWheel(const Wheel& wheel) { return wheel.object().name().rfind("Front", 0) == 0; }

void Vehicle::onCreate() {
    // The parts must be collected first, since the tuning calls below write through the steering
    // and wheel references.
    collectParts();
    // The parts of one vehicle overlap where they are hinged and never hit one another.
    std::vector<Collider*> parts = object().getComponentsInChildren<Collider>(true);
    auto& world = engine().service<PhysicsWorld>();
    for (size_t a = 0; a < parts.size(); ++a)
        for (size_t b = a + 1; b < parts.size(); ++b)
            if (parts[a]->attachedRigidbody() != parts[b]->attachedRigidbody() || !parts[a]->attachedRigidbody())
                world.ignoreCollision(*parts[a], *parts[b]);
    // This must come before SetWheels, which copies the top speed into the wheels.
    if (parameters.maxVelocityMPS < 0 || !std::isfinite(parameters.maxVelocityMPS)) {
        Log::warning("Vehicle: '" + object().name() + "' has top speed " + std::to_string(parameters.maxVelocityMPS) +
                     " m/s; it stands still");
        parameters.maxVelocityMPS = 0;
    }
    SetWheels();
    SetSteering();
    initialized = true;
}

// Only empty references are filled, so parts assigned beforehand stay, and a wheel list that has
// any entry is not searched again.
void Vehicle::collectParts() {
    if (!body) body = getComponent<RigidBody>();
    if (!bodyCollider) bodyCollider = getComponent<Collider>();
    if (!steering) steering = object().getComponentInChildren<Steering>(true);
    if (wheels.empty())
        for (Wheel* wheel : object().getComponentsInChildren<Wheel>(true)) wheels.emplace_back(wheel);
}

// A floor of zero keeps -top from exceeding top, an order std::clamp requires.
float Vehicle::safeMaxVelocity() const { return std::max(parameters.maxVelocityMPS, 0.f); }

int Vehicle::motorWheelCount() const {
    int count = 0;
    for (const Ref<Wheel>& wheel : wheels)
        if (wheel && wheel->parameters.useMotor) ++count;
    return count;
}

void Vehicle::SetWheels() {
    // Wheels and records are paired by index, and the record takes the wheel's name. Wheels beyond
    // the end of the records keep their own parameters.
    for (size_t i = 0; i < wheels.size() && i < wheelsParameters.size(); ++i) {
        Wheel* wheel = wheels[i].get();
        if (!wheel) continue;
        if (wheelsParameters[i].name != wheel->object().name()) wheelsParameters[i].name = wheel->object().name();
        wheel->parameters = wheelsParameters[i];
    }
    if (parameters != oldParameters) {
        // Counted after the copy above, because that decides which wheels have a motor. Two motor
        // wheels share 40 horsepower as 20 each; the minimum of one avoids dividing by zero when
        // there are none.
        const int motors = std::max(motorWheelCount(), 1);
        for (const Ref<Wheel>& wheel : wheels) {
            if (!wheel) continue;
            wheel->maxVelocityMPS = safeMaxVelocity();
            wheel->horsepower = parameters.horsepower / static_cast<float>(motors);
        }
        oldParameters = parameters;
    }
}

void Vehicle::SetSteering() {
    if (Steering* bars = steering.get()) bars->parameters = steeringParameter;
}

// Enabling starts from a commanded speed of zero, so a speed left from before is not resumed. The
// mass is held to at least 1.
void Vehicle::onEnable() {
    for (RigidBody* part : object().getComponentsInChildren<RigidBody>(true)) part->setMaxAngularVelocity(kMaxBodySpin);
    velocityMPS = 0;
    if (RigidBody* own = body.get()) {
        own->setCenterOfMass(centerOfMass);
        own->setMass(std::max(parameters.mass, 1.f));
    }
    if (!vehicleController) vehicleController = getComponent<VehicleController>();
    setSubpartsEnabled(true);
}

void Vehicle::onDisable() { setSubpartsEnabled(false); }

// Steering, suspension arms and wheels follow the vehicle's own enabled state.
void Vehicle::setSubpartsEnabled(bool on) {
    if (Steering* bars = steering.get()) bars->setEnabled(on);
    for (Absorber* arm : object().getComponentsInChildren<Absorber>(true)) arm->setEnabled(on);
    for (const Ref<Wheel>& wheel : wheels)
        if (wheel) wheel->setEnabled(on);
}

void Vehicle::onLateFrame() {
    for (const auto& listener : onUpdadeListeners) listener();
}

void Vehicle::onPhysicsStep() {
    RigidBody* own = body.get();
    const VehicleController* controller = vehicleController.get();
    if (!own || !controller || !controller->enabled()) return;
    const Transform& pose = object().transform();
    const float mass = own->mass();
    const Vec3 velocity = own->velocity();
    // The threshold looks at the whole speed, while the force opposes only the sideways part.
    // Sliding right at 3 m/s with a mass of 150 gives -450 along the local X axis. Scaling by mass
    // makes the slowdown the same for light and heavy vehicles.
    if (glm::length(velocity) > kSideGripSpeed) {
        const float sideways = glm::dot(velocity, pose.right());
        own->addRelativeForce(Vec3(-sideways * mass, 0, 0));
    }
    const Vec3 spin = own->angularVelocity();
    const float roll = std::clamp(glm::dot(spin, pose.forward()), -kDampedSpin, kDampedSpin);
    own->addRelativeTorque(Vec3(0, 0, -roll * mass));
    const float yaw = std::clamp(glm::dot(spin, pose.up()), -kDampedSpin, kDampedSpin);
    // Yaw damping fades as the rider steers, so it does not fight a wanted turn: a turn of 0.25
    // leaves 75 percent of it, and full turn leaves none. Roll is damped regardless.
    const float steeringInput = std::clamp(std::abs(controller->turn), 0.f, 1.f);
    own->addRelativeTorque(Vec3(0, -yaw * mass * (1 - steeringInput), 0));
}

// --- driving

void Vehicle::driveMotorWheels() {
    for (const Ref<Wheel>& wheel : wheels)
        if (wheel && wheel->parameters.useMotor) wheel->SetVelocityInMPS(velocityMPS);
}

void Vehicle::Accelerate(float unitSpeed) {
    const float u = std::clamp(unitSpeed, -1.f, 1.f);
    // Input against the current direction acts ten times as strongly. With acceleration 8 and a
    // 0.02 s step, full reverse takes 5 m/s to 3.4, where plain acceleration would change it by
    // 0.16.
    const float change = u * velocityMPS < 0 ? 10 * u : u;
    const float step = static_cast<float>(engine().time().fixedStep());
    const float top = safeMaxVelocity();
    velocityMPS = std::clamp(velocityMPS + step * parameters.acceleration * change, -top, top);
    driveMotorWheels();
}

// Unlike Accelerate, the force is not limited and gets no boost against the direction of travel;
// only the resulting speed is clamped.
void Vehicle::ForceAccelerate(float force) {
    const float step = static_cast<float>(engine().time().fixedStep());
    const float top = safeMaxVelocity();
    velocityMPS = std::clamp(velocityMPS + parameters.acceleration * force * step, -top, top);
    driveMotorWheels();
}

void Vehicle::SlowDown() {
    const float step = static_cast<float>(engine().time().fixedStep());
    // Loses a share of the speed, not a fixed amount: 1 percent per call at a 0.02 s step. The
    // clamp keeps a long step from overshooting zero.
    velocityMPS = glm::mix(velocityMPS, 0.f, std::clamp(0.5f * step, 0.f, 1.f));
    driveMotorWheels();
}

void Vehicle::brakeSet(bool front, float value01) {
    const float step = static_cast<float>(engine().time().fixedStep());
    // The brake value sets the target speed, and each call moves part of the way there. At 10 m/s
    // and a 0.02 s step, a full brake gives 9 m/s and a half brake 9.5.
    const float kept = std::clamp(1 - value01, 0.f, 1.f) * velocityMPS;
    velocityMPS = glm::mix(velocityMPS, kept, std::clamp(5 * step, 0.f, 1.f));
    for (const Ref<Wheel>& wheel : wheels) {
        Wheel* w = wheel.get();
        if (!w || isFrontWheel(*w) != front) continue;
        brakeVelocityMPS = glm::mix(brakeVelocityMPS, 0.f, std::clamp(0.5f * step, 0.f, 1.f));
        // A driven wheel slows with the commanded speed; a free one is held to the braking speed.
        if (w->parameters.useMotor) w->SetVelocityInMPS(velocityMPS);
        else w->Brake(brakeVelocityMPS);
    }
}

void Vehicle::FrontBrake(float value01) { brakeSet(true, value01); }
void Vehicle::BackBrake(float value01) { brakeSet(false, value01); }

// Call this before the braking calls: it sets the speed from which wheels without a motor are
// eased to a stop. That speed is shared by front and back.
void Vehicle::StartBrake(bool isFront) {
    brakeVelocityMPS = velocityMPS;
    for (const Ref<Wheel>& wheel : wheels)
        if (Wheel* w = wheel.get(); w && isFrontWheel(*w) == isFront) w->StartBrake();
}

void Vehicle::EndBrake(bool isFront) {
    for (const Ref<Wheel>& wheel : wheels)
        if (Wheel* w = wheel.get(); w && isFrontWheel(*w) == isFront) w->EndBrake();
}

void Vehicle::RotateSteering(float unitSpeed) {
    if (Steering* bars = steering.get()) bars->Rotate(unitSpeed);
}

void Vehicle::NormalizeSteering() {
    if (Steering* bars = steering.get()) bars->Normalize();
}

// Clears both speeds and stops the wheels but leaves the controller enabled, so driving can resume
// at once.
void Vehicle::ForceStopControl() {
    velocityMPS = 0;
    brakeVelocityMPS = 0;
    for (const Ref<Wheel>& wheel : wheels)
        if (wheel) wheel->StopControl();
}

// Disabling the controller also ends the side grip and damping of the physics step, which returns
// early without an enabled one.
void Vehicle::StopControl() {
    ForceStopControl();
    if (VehicleController* controller = vehicleController.get()) controller->setEnabled(false);
}

}  // namespace ks::kit
