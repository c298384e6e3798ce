#include "engine/vehicles/motorcycle_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"

namespace ks {

KS_REGISTER_COMPONENT(MotorcycleController) {
    type.field("throttle", &MotorcycleController::throttle)
        .field("reverseThrottle", &MotorcycleController::reverseThrottle)
        .field("steering", &MotorcycleController::steering)
        .field("brake", &MotorcycleController::brake)
        .field("nitro", &MotorcycleController::nitro)
        .field("nitroReserve", &MotorcycleController::nitroReserve)
        .field("activeControl", &MotorcycleController::activeControl)
        .field("automaticGearbox", &MotorcycleController::automaticGearbox)
        .field("enginePower", &MotorcycleController::enginePower)
        .field("shiftPower", &MotorcycleController::shiftPower)
        .field("brakePower", &MotorcycleController::brakePower)
        .field("forwardSpeedLimit", &MotorcycleController::forwardSpeedLimit)
        .field("reverseSpeedLimit", &MotorcycleController::reverseSpeedLimit)
        .field("slipBrake", &MotorcycleController::slipBrake)
        .field("rearBrakeShare", &MotorcycleController::rearBrakeShare)
        .field("maxWheelie", &MotorcycleController::maxWheelie)
        .field("maxSteerAngle", &MotorcycleController::maxSteerAngle)
        .field("maxLeanAngle", &MotorcycleController::maxLeanAngle)
        .field("steerSpeed", &MotorcycleController::steerSpeed)
        .field("nitroDrain", &MotorcycleController::nitroDrain)
        .field("nitroRegeneration", &MotorcycleController::nitroRegeneration)
        .field("crashLeanAngle", &MotorcycleController::crashLeanAngle)
        .field("crashImpactSpeed", &MotorcycleController::crashImpactSpeed)
        .field("gearRatios", &MotorcycleController::gearRatios)
        .field("finalDrive", &MotorcycleController::finalDrive)
        .field("idleRevolutions", &MotorcycleController::idleRevolutions)
        .field("maxRevolutions", &MotorcycleController::maxRevolutions)
        .field("shiftUpRevolutions", &MotorcycleController::shiftUpRevolutions)
        .field("shiftDownRevolutions", &MotorcycleController::shiftDownRevolutions)
        .field("frontWheel", &MotorcycleController::frontWheel)
        .field("rearWheel", &MotorcycleController::rearWheel)
        .field("rider", &MotorcycleController::rider)
        .field("switchViews", &MotorcycleController::switchViews)
        .field("engineSounds", &MotorcycleController::engineSounds)
        .field("nitroParticles", &MotorcycleController::nitroParticles)
        .op("ShiftUp", &MotorcycleController::shiftUp)
        .op("ShiftDown", &MotorcycleController::shiftDown)
        .op("Neutral", &MotorcycleController::setNeutral)
        .op("Recover", &MotorcycleController::recover)
        .op("UprightReset", &MotorcycleController::uprightResetOp);
}

namespace {
constexpr float kGravity = 9.81f;
// Lean control: natural frequency (rad/s) and damping ratio of the roll response.
constexpr float kLeanFrequency = 7.0f;
constexpr float kLeanDamping = 0.9f;
// The most roll acceleration the rider and steering can produce (rad/s²): a bike knocked hard
// enough falls over instead of being caught.
constexpr float kMaxRollAcceleration = 30.0f;
// Time constant of the yaw-rate filter behind the lean target, seconds.
constexpr float kYawFilterTime = 0.15f;
// Yaw steadying: how fast (1/s) the turn rate is pulled to the one the front wheel's angle
// makes, and the most yaw acceleration (rad/s²) that may take.
constexpr float kYawGain = 8.0f;
constexpr float kMaxYawAcceleration = 12.0f;

Vec3 flat(const Vec3& v) {
    const Vec3 f(v.x, 0, v.z);
    const float length = glm::length(f);
    return length > 1e-5f ? f / length : Vec3(0, 0, 1);
}
}  // namespace

void MotorcycleController::findParts() {
    body = getComponent<RigidBody>();
    if (frontWheel && rearWheel) return;
    auto wheels = object().getComponentsInChildren<WheelCollider>(true);
    if (wheels.size() < 2) return;
    std::sort(wheels.begin(), wheels.end(), [&](WheelCollider* a, WheelCollider* b) {
        const Vec3 pa = transform().inverseTransformPoint(a->transform().position());
        const Vec3 pb = transform().inverseTransformPoint(b->transform().position());
        return pa.z > pb.z;
    });
    if (!frontWheel) frontWheel = wheels.front();
    if (!rearWheel) rearWheel = wheels.back();
}

void MotorcycleController::onStart() {
    findParts();
    if (!body || !frontWheel || !rearWheel)
        Log::warning("MotorcycleController on '" + object().name() +
                     "' needs a RigidBody and two WheelColliders; it will not ride");
}

void MotorcycleController::onEnable() {
    engine().service<PhysicsWorld>().addStepListener(*this);
    lastVersion = transform().version();
}

void MotorcycleController::onDisable() {
    if (auto* world = engine().findService<PhysicsWorld>()) world->removeStepListener(*this);
    // A disabled controller lets go of the wheels.
    for (WheelCollider* w : {frontWheel.get(), rearWheel.get()})
        if (w) {
            w->motorTorque = 0;
            w->brakeTorque = 0;
            w->steerAngle = 0;
        }
}

float MotorcycleController::wheelRadius() const { return rearWheel ? rearWheel->radius : 0.33f; }

float MotorcycleController::wheelbase() const {
    if (!frontWheel || !rearWheel) return 1.4f;
    if (cachedWheelbase <= 0) {
        // The wheels sit still on the frame, so the distance between them is measured once.
        const Vec3 front = transform().inverseTransformPoint(frontWheel->transform().position());
        const Vec3 rear = transform().inverseTransformPoint(rearWheel->transform().position());
        cachedWheelbase = std::max(0.3f, glm::length(front - rear));
    }
    return cachedWheelbase;
}

// --- reading

float MotorcycleController::speedKmh() const { return body ? glm::length(body->velocity()) * 3.6f : 0; }

float MotorcycleController::forwardSpeedKmh() const {
    return body ? glm::dot(body->velocity(), flat(transform().forward())) * 3.6f : 0;
}

void MotorcycleController::setSpeedKmh(float kmh) {
    if (!body) return;
    const Vec3 v = body->velocity();
    const float length = glm::length(v);
    if (kmh <= 0 || length < 1e-4f) body->setVelocity(Vec3(0, kmh <= 0 ? 0 : v.y, 0));
    else body->setVelocity(v * (kmh / 3.6f / length));
    if (kmh <= 0) {
        body->setAngularVelocity(Vec3(0));
        for (WheelCollider* w : {frontWheel.get(), rearWheel.get()})
            if (w) w->setAngularVelocity(0);
    }
}

bool MotorcycleController::grounded() const {
    return (frontWheel && frontWheel->isGrounded()) || (rearWheel && rearWheel->isGrounded());
}

bool MotorcycleController::rollingBackwards() const { return forwardSpeedKmh() < -2; }

float MotorcycleController::leanAngle() const { return leanOf(transform().rotation()); }

float MotorcycleController::leanOf(const Quat& rotation) {
    const Vec3 right = glm::normalize(glm::cross(kUp, flat(rotation * kForward)));
    return glm::degrees(std::asin(std::clamp(glm::dot(rotation * kUp, right), -1.0f, 1.0f)));
}

float MotorcycleController::pitchAngle() const {
    return glm::degrees(std::asin(std::clamp(transform().forward().y, -1.0f, 1.0f)));
}

float MotorcycleController::currentSteerAngle() const { return frontWheel ? frontWheel->steerAngle : 0; }

// --- operations

void MotorcycleController::shiftUp() {
    if (inNeutral) {
        inNeutral = false;
        currentGear = 1;
        return;
    }
    currentGear = std::min(currentGear + 1, static_cast<int>(gearRatios.size()));
}

void MotorcycleController::shiftDown() {
    if (inNeutral) {
        inNeutral = false;
        currentGear = 0;
        return;
    }
    if (currentGear == 1) inNeutral = true;
    else if (currentGear > 1) currentGear -= 1;
}

void MotorcycleController::setNeutral(bool value) { inNeutral = value; }

void MotorcycleController::crash() {
    if (hasCrashed) return;
    hasCrashed = true;
    for (WheelCollider* w : {frontWheel.get(), rearWheel.get()})
        if (w) w->motorTorque = 0;
}

void MotorcycleController::recover() {
    if (glm::dot(transform().up(), kUp) > std::cos(glm::radians(25.0f))) hasCrashed = false;
}

void MotorcycleController::uprightReset(float height) {
    const float yaw = transform().eulerAngles().y;
    transform().setPositionAndRotation(transform().position() + Vec3(0, height, 0), quatFromEuler(Vec3(0, yaw, 0)));
    if (body) {
        body->setVelocity(Vec3(0));
        body->setAngularVelocity(Vec3(0));
    }
    for (WheelCollider* w : {frontWheel.get(), rearWheel.get()})
        if (w) w->setAngularVelocity(0);
    steerInput = 0;
    hasCrashed = false;
}

// --- the ride

float MotorcycleController::gripSteerAngle(float forwardSpeed) const {
    // The wheel angle whose turn needs the lean limit: tan(lean) = v² tan(steer) / (g L).
    const float v2 = std::max(forwardSpeed * forwardSpeed, 1e-3f);
    return glm::degrees(std::atan(kGravity * std::tan(glm::radians(maxLeanAngle)) * wheelbase() / v2));
}

float MotorcycleController::limitSteerAngle(float wanted, float forwardSpeed) const {
    const float limit = std::min(maxSteerAngle, gripSteerAngle(forwardSpeed));
    if (limit <= 0) return 0;
    // Follows small requests as asked and bends smoothly into the limit, so the lean the limit
    // allows is reached without a kink in the response.
    return limit * std::tanh(wanted / limit);
}

void MotorcycleController::onCollisionEnter(const Collision& collision) {
    RigidBody* own = body.get();
    if (!own || hasCrashed) return;
    // Bumps are fine; a hit that changes the bike's speed a lot throws the rider off.
    const float speedChange = glm::length(collision.impulse) / std::max(1.0f, own->mass());
    if (speedChange > crashImpactSpeed) crash();
}

void MotorcycleController::onPhysicsStep() {
    if (!body) findParts();
    RigidBody* rigid = body.get();
    WheelCollider* front = frontWheel.get();
    WheelCollider* rear = rearWheel.get();
    if (!rigid || !front || !rear) return;
    const float dt = static_cast<float>(engine().time().fixedStep());

    // Moved by hand (a respawn): upright again means ready to ride again.
    if (transform().version() != lastVersion) {
        steerInput = 0;
        recover();
    }

    const Vec3 heading = flat(transform().forward());
    const Vec3 velocity = rigid->velocity();
    const float forwardSpeed = glm::dot(velocity, heading);
    const bool onGround = front->isGrounded() || rear->isGrounded();

    // Nitro burns while set and there is reserve; it refills slowly otherwise. A bike held on
    // the grid burns none: nitro pressed during the countdown leaves the reserve full at the start.
    burning = nitro && nitroReserve > 0 && !hasCrashed && activeControl;
    if (burning) {
        nitroReserve = std::max(0.0f, nitroReserve - nitroDrain * dt);
        if (nitroReserve <= 0) nitro = false;
    } else {
        nitroReserve = std::min(100.0f, nitroReserve + nitroRegeneration * dt);
    }

    const Quat rotation = transform().rotation();
    const float lean = leanOf(rotation);
    const float pitch = glm::degrees(std::asin(std::clamp((rotation * kForward).y, -1.0f, 1.0f)));
    if (std::abs(lean) > crashLeanAngle || (rotation * kUp).y < 0.2f) crash();

    const bool control = activeControl && !hasCrashed;
    const float forwardInput = control ? std::clamp(throttle, -1.0f, 1.0f) : 0;
    const float reverseInput = control ? std::clamp(reverseThrottle, 0.0f, 1.0f) : 0;
    const float limit = forwardSpeedLimit / 3.6f;
    const float radius = wheelRadius();

    // Drive: power over speed, tapering to nothing at the speed limit and the rev limit.
    float driveForce = 0;
    if (forwardInput > 0 && !(inNeutral && !automaticGearbox)) {
        const float power = (enginePower + (burning ? shiftPower : 0)) * 1000.0f;
        // Power over the speed of the tyre's surface, so a spinning wheel gets no more push.
        const float surfaceSpeed = std::max({rear->angularVelocity() * radius, forwardSpeed, 4.0f});
        driveForce = forwardInput * power / surfaceSpeed;
        driveForce *= std::clamp((limit - std::max(forwardSpeed, rear->angularVelocity() * radius)) / 1.5f, 0.0f, 1.0f);
        // Traction control: past a little slip the engine lets off instead of spinning the tyre up.
        const float slip = rear->angularVelocity() * radius - forwardSpeed;
        const float allowedSlip = std::max(1.0f, 0.12f * std::abs(forwardSpeed));
        driveForce *= std::clamp(2 - slip / allowedSlip, 0.0f, 1.0f);
        if (!automaticGearbox && currentGear >= 1 && currentGear <= static_cast<int>(gearRatios.size())) {
            const float topOfGear =
                maxRevolutions * 2 * kPi / 60 / (gearRatios[currentGear - 1] * finalDrive) * radius;
            driveForce *= std::clamp((topOfGear - forwardSpeed) / 1.5f, 0.0f, 1.0f);
        }
        if (!automaticGearbox && currentGear == 0) driveForce = 0;
        // Past the wheelie limit the engine is cut back so the front comes down.
        if (pitch > maxWheelie) driveForce *= 0.2f;
    }
    const float reverseWanted = std::max(reverseInput, forwardSpeed < 1.0f ? -std::min(forwardInput, 0.0f) : 0.0f);
    if (reverseWanted > 0 && forwardSpeed < 1.0f && !brake) {
        const float reverseLimit = reverseSpeedLimit / 3.6f;
        driveForce = -reverseWanted * rigid->mass() * 3.0f * std::clamp((reverseLimit + forwardSpeed) / 1.0f, 0.0f, 1.0f);
    }
    rear->motorTorque = driveForce * radius;
    front->motorTorque = 0;

    float braking = 0;
    if (!activeControl && !hasCrashed) braking = brakePower;
    else if (control && brake) braking = brakePower;
    else if (control && forwardInput < 0 && forwardSpeed > 1.0f) braking = -forwardInput * brakePower;
    else if (control && forwardInput == 0 && reverseInput == 0) braking = 15;  // engine braking
    // Braking moves the load onto the front; a rear braked as hard as the front let go and
    // spun the bike round in a lean.
    front->brakeTorque = braking;
    rear->brakeTorque = braking * std::clamp(rearBrakeShare, 0.0f, 1.0f);

    // Hard braking lets the rear step out, as much as slipBrake says, but only while the bike is
    // nearly upright: a rear let loose in a lean spun the bike round at speed.
    if (rearSideStiffness < 0) rearSideStiffness = rear->sidewaysFriction.stiffness;
    const bool skidding = braking >= brakePower * 0.5f && forwardSpeed > 5;
    const float upright = std::clamp((15.0f - std::abs(lean)) / 10.0f, 0.0f, 1.0f);
    const float looseness = skidding ? 0.6f * std::clamp(slipBrake, 0.0f, 1.0f) * upright : 0.0f;
    rear->sidewaysFriction.stiffness = rearSideStiffness * (1 - looseness);

    // Steering: the input asks for a share of maxSteerAngle at every speed, and the tyres cap it
    // at what they can hold. Scaling the input down with speed instead left a small input with
    // almost no effect at speed, so a driver correcting in proportion ran wide off the road.
    const float wantedSteer = control ? std::clamp(steering, -1.0f, 1.0f) : 0;
    steerInput = moveTowards(steerInput, wantedSteer, steerSpeed * dt);
    front->steerAngle = limitSteerAngle(steerInput * maxSteerAngle, forwardSpeed);
    rear->steerAngle = 0;

    updateGearbox(forwardSpeed, dt);
    if (!hasCrashed) balance(*rigid, dt, onGround, rotation, lean, pitch);
}

void MotorcycleController::balance(RigidBody& rigid, float dt, bool onGround, const Quat& rotation,
                                   float leanDegrees, float pitchDegrees) {
    const Vec3 forward = rotation * kForward;
    const Vec3 heading = flat(forward);
    const Vec3 right = glm::normalize(glm::cross(kUp, heading));
    const Vec3 spin = rigid.angularVelocity();
    const float lean = glm::radians(leanDegrees);
    const float leanRate = -glm::dot(spin, forward);  // turning about -forward leans right

    float targetLean = 0;
    float stiffness = kLeanFrequency * kLeanFrequency;
    float damping = 2 * kLeanDamping * kLeanFrequency;
    if (onGround) {
        // The lean that balances the turn being ridden: tan(lean) = v² / (g r) = v * yaw rate / g.
        const float forwardSpeed = glm::dot(rigid.velocity(), heading);
        filteredYawRate += (glm::dot(spin, kUp) - filteredYawRate) * std::clamp(dt / kYawFilterTime, 0.0f, 1.0f);
        targetLean = std::atan(forwardSpeed * filteredYawRate / kGravity);
        // A yaw kick (a landing, a bump) is not a turn: lean no further than the steering asks.
        const float steer = glm::radians(frontWheel ? frontWheel->steerAngle : 0.0f);
        const float tanSteer = std::tan(steer);
        const float steeredLean = std::atan(forwardSpeed * forwardSpeed * std::abs(tanSteer) / (kGravity * wheelbase()));
        const float margin = glm::radians(5.0f);
        targetLean = std::clamp(targetLean, -steeredLean - margin, steeredLean + margin);
        const float maxLean = glm::radians(maxLeanAngle);
        targetLean = std::clamp(targetLean, -maxLean, maxLean);
        // A real motorcycle's front end steers itself back into line; two ray wheels have no
        // such geometry, and with the rear loosened under the brake the bike was unstable in
        // yaw from about 45 km/h: a nudge at speed grew into a spin. The turn rate is pulled
        // towards the one the front wheel's angle makes (v tan(steer) / wheelbase).
        const float wantedYawRate = forwardSpeed * tanSteer / wheelbase();
        const float yawAcceleration =
            std::clamp(kYawGain * (wantedYawRate - glm::dot(spin, kUp)), -kMaxYawAcceleration, kMaxYawAcceleration);
        rigid.addTorque(kUp * yawAcceleration, ForceMode::Acceleration);
    } else {
        // In the air: level roll and pitch gently so the bike lands on both wheels.
        stiffness *= 0.25f;
        damping *= 0.5f;
        const float pitchRate = glm::dot(spin, right);  // positive pitches the nose down
        const float pitch = glm::radians(pitchDegrees);
        rigid.addTorque(right * std::clamp(pitch * stiffness - pitchRate * damping, -kMaxRollAcceleration,
                                           kMaxRollAcceleration),
                        ForceMode::Acceleration);
    }
    const float rollAcceleration = std::clamp(stiffness * (targetLean - lean) - damping * leanRate,
                                              -kMaxRollAcceleration, kMaxRollAcceleration);
    rigid.addTorque(-forward * rollAcceleration, ForceMode::Acceleration);

    // Wheelie limit: pull the nose down once it rises past maxWheelie.
    const float pitch = pitchDegrees;
    if (onGround && pitch > maxWheelie) {
        const float pitchRate = glm::dot(spin, right);
        rigid.addTorque(right * (glm::radians(pitch - maxWheelie) * stiffness - pitchRate * damping * 0.2f),
                        ForceMode::Acceleration);
    }
}

void MotorcycleController::updateGearbox(float forwardSpeed, float dt) {
    const int gears = static_cast<int>(gearRatios.size());
    if (gears == 0) {
        motorRevolutions = idleRevolutions;
        return;
    }
    const float radius = wheelRadius();
    const float wheelRpm = std::abs(forwardSpeed) / radius * 60 / (2 * kPi);
    auto revsIn = [&](int g) { return wheelRpm * gearRatios[std::clamp(g, 1, gears) - 1] * finalDrive; };
    if (automaticGearbox) {
        inNeutral = false;
        if (forwardSpeed < -0.5f && (reverseThrottle > 0 || throttle < 0)) {
            currentGear = 0;
        } else {
            if (currentGear < 1) currentGear = 1;
            while (currentGear < gears && revsIn(currentGear) > shiftUpRevolutions) ++currentGear;
            while (currentGear > 1 && revsIn(currentGear) < shiftDownRevolutions &&
                   revsIn(currentGear - 1) < shiftUpRevolutions)
                --currentGear;
        }
    }
    const float input = std::max(std::abs(throttle), reverseThrottle);
    float target;
    if (inNeutral || std::abs(forwardSpeed) < 0.5f) target = idleRevolutions + input * (maxRevolutions - idleRevolutions) * 0.5f;
    else target = idleRevolutions + revsIn(std::max(currentGear, 1));
    target = std::clamp(target, idleRevolutions, maxRevolutions);
    // The needle follows quickly but not instantly.
    motorRevolutions += (target - motorRevolutions) * std::clamp(10 * dt, 0.0f, 1.0f);
}

void MotorcycleController::afterPhysicsStep(double step) {
    if (RigidBody* rigid = body.get()) {
        // The hard cap: nothing, not even a downhill, a push or a long fall, takes the bike past
        // the limit in any direction, so the speed the HUD shows never exceeds it either.
        const Vec3 v = rigid->velocity();
        const float limit = forwardSpeedLimit / 3.6f;
        const float speed = glm::length(v);
        if (limit > 0 && speed > limit) rigid->setVelocity(v * (limit / speed));
    }
    lastVersion = transform().version();
}

}  // namespace ks
